#pragma once

#include <QByteArray>

// QSettings decodes "@Variant(...)" values with QDataStream, which trusts the
// element counts in them: a list declaring 2^31 items aborts the program
// with std::bad_alloc. These checks find such values before QSettings sees
// the text.
namespace IniValueCheck {
// The text of an INI file without the lines whose value is a serialized
// variant that is not a plain, consistent one; refused counts those lines.
QByteArray withoutHostileValues(const QByteArray& text, int* refused);
// The bytes of a "@Variant(...)" value as QSettings stores them (quoted,
// escaped) are safe to decode.
bool isSafeVariantValue(const QByteArray& rawValue);
} // namespace IniValueCheck

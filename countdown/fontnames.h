#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The names under which the font list offers installed fonts. Font
// databases often list a Chinese font by its Latin family name only; the
// font file itself carries the Chinese name in its OpenType "name" table.
class FontNames
{
public:
    // The installed families that can show Chinese text, each by its Chinese
    // name where the font has one, without repeats.
    static QStringList chineseCapableFamilies();
    // The Chinese name of an installed family; empty when it has none.
    static QString chineseNameOf(const QString& family);
    // The Chinese family name in an OpenType "name" table (mainland first,
    // then other Chinese regions); empty when there is none or the table is
    // damaged.
    static QString chineseName(const QByteArray& nameTable);
    // Whether a family name holds a CJK ideograph (U+4E00 … U+9FA5).
    static bool hasChinese(const QString& name);
};

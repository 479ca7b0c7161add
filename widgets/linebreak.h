#pragma once

#include <QString>

class QFontMetrics;

namespace LineBreak {

// `text` broken into lines no wider than `width`, after its commas, enumeration
// marks, semicolons and spaces, each line as full as it can be. A piece with no
// such place that is wider than `width` stays whole on a line of its own: the
// text is all there, only the width can be more. Text that fits is returned as
// it is.
QString toWidth(const QString& text, const QFontMetrics& metrics, int width);

} // namespace LineBreak

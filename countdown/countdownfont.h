#pragma once

#include <QString>

namespace CountDownFont {

// The family a countdown asks for: its own font file's family for
// "自定义字体", otherwise the family it names. Empty means the default
// family, also when the font file cannot be loaded.
QString family(const QString& fontFamily, const QString& customFontPath);

} // namespace CountDownFont

#pragma once

#include <QFont>
#include <QString>

#include <functional>

// Fonts of the desktop windows: the families a record names (an installed
// family or a font file of the user's) and the fitting of values to a screen.
namespace DesktopFont {

// The first family of a font file, given as a file URL or a local path.
// Empty when the file cannot be loaded; a file is tried once per process.
QString familyOfFile(const QString& urlOrPath);

// The family a countdown asks for: its own font file's family for
// "自定义字体", otherwise the family it names. Empty means the default
// family, also when the font file cannot be loaded.
QString family(const QString& fontFamily, const QString& customFontPath);

// The application font in family (the default one when empty) at pointSize.
QFont font(const QString& family, int pointSize);

// The first point size from `from` down to `to` (in steps of `step`) at which
// fits(size) holds, or -1 when none does. fits may set the fonts it measures.
int largestFitting(int from, int to, int step, const std::function<bool(int)>& fits);

} // namespace DesktopFont

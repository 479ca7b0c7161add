#include "desktopfont.h"

#include <QApplication>
#include <QFontDatabase>
#include <QHash>
#include <QLoggingCategory>
#include <QUrl>

namespace {

Q_LOGGING_CATEGORY(lcDesktopFont, "countdown.widgets")

} // namespace

namespace DesktopFont {

QString familyOfFile(const QString& urlOrPath)
{
    if (urlOrPath.isEmpty())
        return QString();
    // Every record change re-applies the font; a file is added to the font
    // database only once per process.
    static QHash<QString, QString> loaded;
    const auto known = loaded.constFind(urlOrPath);
    if (known != loaded.constEnd())
        return *known;
    // The editors hand over a file URL; a plain path is taken as it is.
    const QUrl url(urlOrPath);
    const QString path = url.isLocalFile() ? url.toLocalFile() : urlOrPath;
    const int id = QFontDatabase::addApplicationFont(path);
    // A file that cannot be loaded is remembered too: said once, not tried
    // again at every record change.
    const QString family = id == -1 ? QString() : QFontDatabase::applicationFontFamilies(id).value(0);
    if (id == -1)
        qCWarning(lcDesktopFont) << "font file could not be loaded:" << path;
    loaded.insert(urlOrPath, family);
    return family;
}

QString family(const QString& fontFamily, const QString& customFontPath)
{
    if (fontFamily != QStringLiteral("自定义字体"))
        return fontFamily;
    if (customFontPath.isEmpty() || customFontPath == QStringLiteral("系统默认"))
        return QString();
    return familyOfFile(customFontPath);
}

QFont font(const QString& family, int pointSize)
{
    QFont result = QApplication::font();
    if (!family.isEmpty())
        result.setFamily(family);
    result.setPointSize(pointSize);
    return result;
}

int largestFitting(int from, int to, int step, const std::function<bool(int)>& fits)
{
    if (step <= 0)
        return -1;
    for (int size = from; size >= to; size -= step) {
        if (fits(size))
            return size;
    }
    return -1;
}

} // namespace DesktopFont

#include "countdownfont.h"

#include "countdownlog.h"

#include <QFontDatabase>
#include <QHash>
#include <QUrl>

namespace {

// Every record change re-applies the font; a file is added to the font
// database only once per process.
QString familyOfFile(const QString& path)
{
    static QHash<QString, QString> loaded;
    const auto known = loaded.constFind(path);
    if (known != loaded.constEnd())
        return *known;
    const int id = QFontDatabase::addApplicationFont(path);
    if (id == -1) {
        qCWarning(lcCountdown) << "font file could not be loaded:" << path;
        return QString();
    }
    const QString family = QFontDatabase::applicationFontFamilies(id).value(0);
    loaded.insert(path, family);
    return family;
}

} // namespace

namespace CountDownFont {

QString family(const QString& fontFamily, const QString& customFontPath)
{
    if (fontFamily != QStringLiteral("自定义字体"))
        return fontFamily;
    if (customFontPath.isEmpty() || customFontPath == QStringLiteral("系统默认"))
        return QString();
    // The editor hands over a file URL; a plain path is taken as it is.
    const QUrl url(customFontPath);
    const QString local = url.isLocalFile() ? url.toLocalFile() : customFontPath;
    return familyOfFile(local);
}

} // namespace CountDownFont

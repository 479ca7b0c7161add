#include "themeobject.h"

#include <QFontDatabase>

namespace {
// Families that cover Simplified Chinese well, best first.
const char* const kPreferred[] = {
    "Microsoft YaHei",
    "PingFang SC",
    "Noto Sans CJK SC",
    "Source Han Sans SC",
    "WenQuanYi Micro Hei",
    "Noto Sans SC",
    "SimHei",
    "SimSun",
};
} // namespace

ThemeObject::ThemeObject(QObject* parent)
    : QObject(parent)
    , m_fontFamily(chooseFontFamily(QFontDatabase().families(QFontDatabase::SimplifiedChinese)))
{ }

QString ThemeObject::chooseFontFamily(const QStringList& installed)
{
    // Named once here, a family that exists spares every text item the
    // font matching that a missing family costs.
    for (const char* family : kPreferred) {
        if (installed.contains(QLatin1String(family), Qt::CaseInsensitive))
            return QString::fromLatin1(family);
    }
    if (!installed.isEmpty())
        return installed.first();
    return QString::fromLatin1(kPreferred[0]);
}

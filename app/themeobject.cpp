#include "themeobject.h"

ThemeObject::ThemeObject(QObject* parent)
    : QObject(parent)
    , m_fontFamily(QStringLiteral("Microsoft YaHei"))
{ }

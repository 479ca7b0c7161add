/*
 * Static helpers: a new UUID as text without braces, the primary screen's geometry, and a parser
 * that turns clock-time text into whole minutes.
 */
#include "util.h"

#include <QGuiApplication>
#include <QScreen>
#include <QUuid>

QString Util::generateUuid()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

QRect Util::getPrimaryScreenSize()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect();
}

int Util::timeStringToMinutes(const QString& time)
{
    const QStringList parts = time.trimmed().split(':');
    if (parts.size() < 2 || parts.size() > 3)
        return 0;
    int values[3] = {0, 0, 0};
    for (int i = 0; i < parts.size(); ++i) {
        bool ok = false;
        values[i] = parts.at(i).toInt(&ok);
        // Hours have no upper limit, but minutes and seconds must be 0-59, so "25:61" gives 0.
        if (!ok || values[i] < 0 || (i > 0 && values[i] > 59))
            return 0;
    }
    // Seconds are checked but dropped: "01:30:45" gives 90.
    return values[0] * 60 + values[1];
}

#pragma once

#include <QRect>
#include <QString>

class Util
{
public:
    // A new unique identity for a record.
    static QString generateUuid();
    // Geometry of the primary screen; empty when there is no screen.
    static QRect getPrimaryScreenSize();
    // "HH:mm:ss" or "HH:mm" to whole minutes; 0 for text that is not a time.
    static int timeStringToMinutes(const QString& time);
};

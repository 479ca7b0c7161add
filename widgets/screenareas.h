#pragma once

#include <QRect>
#include <QVector>

#include <functional>

// One screen as the desktop windows see it.
struct ScreenArea
{
    QRect geometry;
    QRect available; // without task bars and docks
};

// The screens the desktop windows place themselves on, the primary first.
// Read from the application unless a test installs its own source.
class ScreenAreas
{
public:
    using Source = std::function<QVector<ScreenArea>()>;

    static QVector<ScreenArea> all();
    // An empty source goes back to the application's screens.
    static void setSource(Source source);

    // The primary screen; an empty area when there is no screen.
    static ScreenArea primary();
    // The screen whose geometry holds point, else the primary screen.
    static ScreenArea at(const QPoint& point);
    static bool intersectsAny(const QRect& rect);
};

/*
 * Lists the screens from a source a caller installs, or else from the application's screens with
 * the primary first, and answers lookups over that list. Each lookup reads the list afresh through
 * all(), so a new source takes effect on the next call.
 */
#include "screenareas.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

// One function-local source shared by every call; it stays empty until setSource gives it a
// function.
ScreenAreas::Source& source()
{
    static ScreenAreas::Source s;
    return s;
}

QVector<ScreenArea> applicationScreens()
{
    QVector<ScreenArea> areas;
    const QScreen* primary = QGuiApplication::primaryScreen();
    if (primary)
        areas.append({primary->geometry(), primary->availableGeometry()});
    for (const QScreen* screen : QGuiApplication::screens()) {
        if (screen != primary)
            areas.append({screen->geometry(), screen->availableGeometry()});
    }
    return areas;
}

} // namespace

QVector<ScreenArea> ScreenAreas::all()
{
    // An empty source, at start or after setSource with an empty function, falls back to the
    // application's screens.
    return source() ? source()() : applicationScreens();
}

void ScreenAreas::setSource(Source s)
{
    source() = std::move(s);
}

ScreenArea ScreenAreas::primary()
{
    const QVector<ScreenArea> areas = all();
    return areas.isEmpty() ? ScreenArea() : areas.first();
}

ScreenArea ScreenAreas::at(const QPoint& point)
{
    const QVector<ScreenArea> areas = all();
    for (const ScreenArea& area : areas) {
        if (area.geometry.contains(point))
            return area;
    }
    // No geometry holds the point, so the primary is used; that is an empty area when there are no
    // screens.
    return primary();
}

bool ScreenAreas::intersectsAny(const QRect& rect)
{
    const QVector<ScreenArea> areas = all();
    for (const ScreenArea& area : areas) {
        if (area.geometry.intersects(rect))
            return true;
    }
    return false;
}

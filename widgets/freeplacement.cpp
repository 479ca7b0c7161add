#include "freeplacement.h"

#include <algorithm>

namespace FreePlacement {

namespace {

QVector<QRect> onArea(const QRect& area, const QVector<QRect>& rects)
{
    QVector<QRect> result;
    for (const QRect& rect : rects) {
        if (rect.intersects(area))
            result << rect;
    }
    return result;
}

// The first place among `others` with room for `size`, or nothing.
bool findFree(const QRect& inner, const QSize& size, const QVector<QRect>& others, QPoint* found)
{
    // Candidate corners: the area's own, and beside or below each window.
    QVector<int> xs { inner.right() + 1 - size.width() };
    QVector<int> ys { inner.top() };
    for (const QRect& rect : qAsConst(others)) {
        xs << rect.left() - kGap - size.width() << rect.right() + 1 + kGap;
        ys << rect.bottom() + 1 + kGap << rect.top();
    }
    std::sort(xs.begin(), xs.end(), std::greater<int>());
    std::sort(ys.begin(), ys.end());
    for (int y : qAsConst(ys)) {
        for (int x : qAsConst(xs)) {
            const QRect place(QPoint(x, y), size);
            if (!inner.contains(place))
                continue;
            const QRect spaced = place.adjusted(-kGap / 2, -kGap / 2, kGap / 2, kGap / 2);
            const bool free = std::none_of(others.cbegin(), others.cend(),
                [&spaced](const QRect& rect) { return rect.intersects(spaced); });
            if (free) {
                *found = place.topLeft();
                return true;
            }
        }
    }
    return false;
}

} // namespace

QPoint find(const QRect& area, const QSize& size, const QVector<QRect>& occupied, const QVector<QRect>& avoid)
{
    const QRect inner = area.adjusted(kMargin, kMargin, -kMargin, -kMargin);
    const QVector<QRect> others = onArea(area, occupied);
    QPoint found;
    const QVector<QRect> avoided = onArea(area, avoid);
    if (!avoided.isEmpty() && findFree(inner, size, others + avoided, &found))
        return found;
    if (findFree(inner, size, others, &found))
        return found;

    // Full: a cascade from the top right, one step per window already there,
    // wrapping so that it stays on the area.
    const int steps
        = qMax(1, qMin(inner.width() - size.width(), inner.height() - size.height()) / kCascadeStep);
    const int step = others.size() % steps;
    const int x = qMax(inner.left(), inner.right() + 1 - size.width() - step * kCascadeStep);
    const int y
        = qMin(qMax(inner.top(), inner.bottom() + 1 - size.height()), inner.top() + step * kCascadeStep);
    return QPoint(x, y);
}

} // namespace FreePlacement

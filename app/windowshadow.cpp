#include "windowshadow.h"

#include <QPainter>
#include <QPainterPath>

QImage WindowShadow::ninePatch()
{
    const int size = 2 * kBorder + 2; // two middle pixels to stretch
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    const QRectF card(kSpread, kSpread, size - 2 * kSpread, size - 2 * kSpread);

    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QColor layer(0, 0, 0, qRound(255 * kStrength / kSpread));
    for (int reach = 1; reach <= kSpread; ++reach) {
        QPainterPath path;
        path.addRoundedRect(card.adjusted(-reach, -reach, reach, reach), kRadius + reach, kRadius + reach);
        painter.fillPath(path, layer);
    }
    painter.end();
    // Under the card nothing shows: clear it, so the middle costs nothing.
    // A pixel goes when its centre lies in the card less one pixel.
    const QRectF inner = card.adjusted(1, 1, -1, -1);
    const double r = kRadius - 1;
    for (int y = 0; y < size; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size; ++x) {
            const double px = x + 0.5, py = y + 0.5;
            if (px < inner.left() || px > inner.right() || py < inner.top() || py > inner.bottom())
                continue;
            const double dx = px - qBound(inner.left() + r, px, inner.right() - r);
            const double dy = py - qBound(inner.top() + r, py, inner.bottom() - r);
            if (dx * dx + dy * dy <= r * r)
                line[x] = 0;
        }
    }
    return image;
}

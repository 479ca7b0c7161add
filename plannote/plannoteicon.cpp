/*
 * Draws an SVG as a solid-colour silhouette at a given logical size and pixel ratio, and caches
 * each result under its path, size, colour and ratio.
 */
#include "plannoteicon.h"

#include <QColor>
#include <QHash>
#include <QIcon>
#include <QPainter>
#include <QSvgRenderer>

namespace PlanNoteIcon {

QPixmap tinted(const QString& path, const QSize& size, const QColor& color, qreal devicePixelRatio)
{
    const qreal dpr = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    // A day of many plans draws the same few icons hundreds of times.
    static QHash<QString, QPixmap> cache;
    const QString key = QStringLiteral("%1|%2x%3|%4|%5")
                            .arg(path)
                            .arg(size.width())
                            .arg(size.height())
                            .arg(color.name(QColor::HexArgb))
                            .arg(dpr);
    const auto known = cache.constFind(key);
    if (known != cache.constEnd())
        return *known;
    // Rendering happens in device pixels: 16x16 at ratio 2 fills 32x32, and the ratio is set on
    // the pixmap at the end so it paints at 16x16.
    const QSize pixels = size * dpr;
    QSvgRenderer svg(path);
    if (!svg.isValid()) {
        // An unreadable SVG falls back to QIcon at the logical size and is not cached.
        QPixmap plain = QIcon(path).pixmap(size);
        return plain;
    }
    QPixmap pixmap(pixels);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QSizeF drawn = svg.defaultSize();
    drawn.scale(pixels, Qt::KeepAspectRatio);
    const QRectF target(
        QPointF((pixels.width() - drawn.width()) / 2, (pixels.height() - drawn.height()) / 2), drawn);
    // Fill with the colour, then keep it only where the SVG draws.
    painter.fillRect(pixmap.rect(), color.isValid() ? color : QColor(Qt::white));
    QPixmap shape(pixels);
    shape.fill(Qt::transparent);
    {
        QPainter shapePainter(&shape);
        shapePainter.setRenderHint(QPainter::Antialiasing);
        svg.render(&shapePainter, target);
    }
    // DestinationIn keeps the colour fill only where the rendered shape has alpha, and with that
    // alpha; transparent parts of the SVG clear the fill.
    painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    painter.drawPixmap(0, 0, shape);
    painter.end();
    pixmap.setDevicePixelRatio(dpr);
    // Once the cache holds more than 200 entries it is emptied whole, which bounds memory without
    // tracking use.
    if (cache.size() > 200)
        cache.clear();
    cache.insert(key, pixmap);
    return pixmap;
}

} // namespace PlanNoteIcon

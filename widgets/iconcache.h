#pragma once

#include <QIcon>
#include <QPixmap>

// One icon object per image file for the whole program: every desktop window
// shows the same few SVG icons, and a shared QIcon parses its file once and
// keeps the pixmaps it rendered.
namespace IconCache {

QIcon icon(const QString& path);
// The icon rendered at `size` (logical pixels) for the screen's scale.
QPixmap pixmap(const QString& path, const QSize& size);

} // namespace IconCache

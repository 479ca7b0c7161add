#pragma once

#include <QImage>

class QString;
class QWidget;

// Pictures of widget windows as they look on screen, transparent where the
// window is (works on the offscreen platform).
namespace WidgetSnapshot {

QImage render(QWidget* widget);
// Writes a PNG; false when the picture or the file could not be made.
bool save(QWidget* widget, const QString& path);

} // namespace WidgetSnapshot

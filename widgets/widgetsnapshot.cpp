#include "widgetsnapshot.h"

#include <QLayout>
#include <QPixmap>
#include <QWidget>

namespace WidgetSnapshot {

QImage render(QWidget* widget)
{
    if (!widget)
        return QImage();
    widget->ensurePolished();
    // A window never shown has not laid out its children yet.
    if (widget->layout())
        widget->layout()->activate();
    return widget->grab().toImage();
}

bool save(QWidget* widget, const QString& path)
{
    const QImage image = render(widget);
    return !image.isNull() && image.save(path, "PNG");
}

} // namespace WidgetSnapshot

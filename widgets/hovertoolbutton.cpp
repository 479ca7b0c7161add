/*
 * Paints a tool button by hand: a translucent rounded ground, with corners of the given radius,
 * under the pointer on an enabled button, then its icon centered at iconSize().
 */
#include "hovertoolbutton.h"

#include <QPainter>

HoverToolButton::HoverToolButton(int hoverRadius, QWidget* parent)
    : QToolButton(parent)
    , m_hoverRadius(hoverRadius)
{ }

void HoverToolButton::enterEvent(QEvent* event)
{
    QToolButton::enterEvent(event);
    // Repaint so the hover ground drawn in paintEvent follows the pointer; leaveEvent does the
    // same to clear it.
    update();
}

void HoverToolButton::leaveEvent(QEvent* event)
{
    QToolButton::leaveEvent(event);
    update();
}

void HoverToolButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (underMouse() && isEnabled()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0xe0, 0xe0, 0xe0, 0x66));
        painter.drawRoundedRect(rect(), m_hoverRadius, m_hoverRadius);
    }
    QRect place(QPoint(), iconSize());
    place.moveCenter(rect().center());
    icon().paint(&painter, place, Qt::AlignCenter, isEnabled() ? QIcon::Normal : QIcon::Disabled);
}

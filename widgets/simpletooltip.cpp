/*
 * A frameless tooltip window. Its label sets the window's size, paintEvent draws a black rounded
 * rectangle behind the label, and showAt places the window, shows it and starts a single-shot
 * timer whose timeout hides it.
 */
#include "simpletooltip.h"

#include "screenareas.h"

#include <QLabel>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

SimpleToolTip::SimpleToolTip(QWidget* parent)
    : QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint)
    , m_label(new QLabel(this))
    , m_hideTimer(new QTimer(this))
{
    setAttribute(Qt::WA_TranslucentBackground);
    // Showing the tooltip leaves the focus with the window it points at.
    setAttribute(Qt::WA_ShowWithoutActivating);
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setStyleSheet(QStringLiteral("QLabel {   color: white;   font-size: 12px;   "
                                          "background: transparent;   padding: 8px 12px;}"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_label);
    m_hideTimer->setSingleShot(true);
    connect(m_hideTimer, &QTimer::timeout, this, &SimpleToolTip::onHideTimer);
}

void SimpleToolTip::setText(const QString& text)
{
    m_label->setText(text);
}

QString SimpleToolTip::text() const
{
    return m_label->text();
}

void SimpleToolTip::showAt(const QPoint& pos)
{
    // Resize to the label's text first, so the width and height used below are current.
    adjustSize();
    int x = pos.x() - width() / 2;
    int y = pos.y() + 25;
    // The screen under the point, so a window on a second monitor gets its
    // tooltip next to it.
    const QRect g = ScreenAreas::at(pos).geometry;
    // With a geometry of left 0 and right 1919, a width of 100 and pos.x 1900, x is 1850; 1950
    // passes the edge, so x becomes 1919 - 100 - 5 = 1814.
    if (x + width() > g.right())
        x = g.right() - width() - 5;
    if (x < g.left())
        x = g.left() + 5;
    // Too low for the screen, so it flips above the point instead.
    if (y + height() > g.bottom())
        y = pos.y() - height() - 5;
    move(x, y);
    show();
    // A running timer restarts, so the three seconds count from the last showAt.
    m_hideTimer->start(3000);
}

void SimpleToolTip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawRoundedRect(rect(), 10, 10);
}

void SimpleToolTip::onHideTimer()
{
    m_hideTimer->stop();
    hide();
}

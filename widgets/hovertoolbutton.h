#pragma once

#include <QToolButton>

// The icon buttons at the top right of the desktop windows: a bare icon on
// a transparent ground, and a faint rounded ground under the pointer. Painted
// by hand, which builds much faster than a style sheet per button.
class HoverToolButton : public QToolButton
{
    Q_OBJECT
public:
    HoverToolButton(int hoverRadius, QWidget* parent = nullptr);

protected:
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    int m_hoverRadius;
};

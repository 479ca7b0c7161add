#pragma once

#include <QWidget>

class QLabel;
class QTimer;

// A dark rounded tooltip for the desktop windows; hides itself three seconds
// after it was last shown.
class SimpleToolTip : public QWidget
{
    Q_OBJECT
public:
    explicit SimpleToolTip(QWidget* parent = nullptr);

    void setText(const QString& text);
    QString text() const;
    // Shows the tooltip centred below the global position pos, kept on the
    // screen that holds pos.
    void showAt(const QPoint& pos);
    QTimer* hideTimer() const { return m_hideTimer; }

protected:
    void paintEvent(QPaintEvent* event) override;

private slots:
    void onHideTimer();

private:
    QLabel* m_label;
    QTimer* m_hideTimer;
};

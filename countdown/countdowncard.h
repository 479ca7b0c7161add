#pragma once

#include <QFrame>

class QLabel;
class QPushButton;
class QVBoxLayout;
class SimpleToolTip;

// A tile with one number over its unit ("12" over "天"), used by the countdown
// and pomodoro windows. Sizes itself to the value with room for one more
// digit, and keeps that width while the value counts down (100 → 99), so the
// window does not jump; a new unit or font fits it anew. An optional refresh
// button sits in its top-right corner.
class CountDownCard : public QFrame
{
    Q_OBJECT
public:
    // expanding: the required width is only a minimum instead of fixed.
    explicit CountDownCard(bool expanding, QWidget* parent = nullptr);

    void setValue(const QString& value);
    QString value() const;
    void setUnit(const QString& unit);
    QString unit() const;
    void setValueFont(const QFont& font);
    // The unit is always drawn at 12 px in the given family.
    void setUnitFont(const QFont& font);
    void setValueColor(const QColor& color);
    void setUnitColor(const QColor& color);
    void showUnit(bool visible);
    void setRefreshVisible(bool visible);
    void setRefreshTooltip(const QString& text);
    int requiredWidth() const;

    QPushButton* refreshButton() const { return m_refreshButton; }
    SimpleToolTip* toolTip() const { return m_toolTip; }

signals:
    void refreshButtonClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // mayShrink: false while the value counts, true when the card changes.
    void updateWidth(bool mayShrink = true);

    bool m_expanding;
    QLabel* m_valueLabel;
    QLabel* m_unitLabel;
    QPushButton* m_refreshButton;
    SimpleToolTip* m_toolTip;
    QVBoxLayout* m_layout;
    QColor m_backgroundColor = QColor(255, 255, 255);
    int m_backgroundAlpha = 30;
    int m_radius = 4;
    int m_reservedWidth = 0;
};

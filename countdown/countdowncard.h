#pragma once

#include <QFrame>

class CardLayout;
class QLabel;
class QPushButton;
class SimpleToolTip;
class ValueLabel;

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
    // Keeps room for a value of this many characters until the unit or a
    // font changes (a value the card will show later).
    void reserveValueLength(int length);

    // Both built on first use.
    QPushButton* refreshButton() const;
    SimpleToolTip* toolTip() const;

signals:
    void refreshButtonClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // mayShrink: false while the value counts, true when the card changes.
    void updateWidth(bool mayShrink = true);
    int widthForValueLength(int length) const;
    static QFont boldFont(const QFont& font);

    bool m_expanding;
    ValueLabel* m_valueLabel;
    QLabel* m_unitLabel;
    QPushButton* m_refreshButton = nullptr;
    SimpleToolTip* m_toolTip = nullptr;
    CardLayout* m_layout;
    QColor m_backgroundColor = QColor(255, 255, 255);
    int m_backgroundAlpha = 30;
    int m_radius = 4;
    int m_reservedWidth = 0;
};

#include "countdowncard.h"

#include "simpletooltip.h"

#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString kRefreshIcon = QStringLiteral(":/images/refresh_icon.svg");

// The value changes every second. Its size hints are measured once per
// length and font rather than per text, so a tick that keeps the length
// costs the layouts around it no text measurement; the card reserves the
// width of the widest value of that length anyway.
class ValueLabel : public QLabel
{
public:
    using QLabel::QLabel;

    QSize sizeHint() const override
    {
        measure();
        return m_hint;
    }
    QSize minimumSizeHint() const override
    {
        measure();
        return m_minimumHint;
    }

private:
    void measure() const
    {
        const int length = text().size();
        const QFont current = font();
        const QMargins margins = contentsMargins();
        if (m_measured && length == m_length && current == m_font && margins == m_margins)
            return;
        m_hint = QLabel::sizeHint();
        m_minimumHint = QLabel::minimumSizeHint();
        m_length = length;
        m_font = current;
        m_margins = margins;
        m_measured = true;
    }

    mutable bool m_measured = false;
    mutable int m_length = 0;
    mutable QFont m_font;
    mutable QMargins m_margins;
    mutable QSize m_hint;
    mutable QSize m_minimumHint;
};
} // namespace

CountDownCard::CountDownCard(bool expanding, QWidget* parent)
    : QFrame(parent)
    , m_expanding(expanding)
    , m_valueLabel(new ValueLabel(QStringLiteral("0"), this))
    , m_unitLabel(new QLabel(this))
    , m_refreshButton(new QPushButton(this))
    , m_toolTip(new SimpleToolTip(this))
    , m_layout(new QVBoxLayout(this))
{
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(expanding ? QSizePolicy::Expanding : QSizePolicy::Preferred, QSizePolicy::Preferred);

    m_valueLabel->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    m_valueLabel->setContentsMargins(10, 5, 10, 5);
    m_unitLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_unitLabel->setContentsMargins(10, 8, 10, 8);

    m_refreshButton->setFixedSize(16, 16);
    m_refreshButton->setStyleSheet(QStringLiteral(
        "QPushButton {   background-color: rgba(255, 255, 255, 0.2);   border: none;   "
        "border-radius: 8px;}QPushButton:hover {   background-color: rgba(255, 255, 255, 0.4);}"
        "QPushButton:pressed {   background-color: rgba(255, 255, 255, 0.6);}"));
    if (QFile::exists(kRefreshIcon)) {
        m_refreshButton->setIcon(QIcon(kRefreshIcon));
        m_refreshButton->setIconSize(QSize(12, 12));
    }
    m_refreshButton->setCursor(Qt::PointingHandCursor);
    m_refreshButton->hide();
    connect(m_refreshButton, &QPushButton::clicked, this, &CountDownCard::refreshButtonClicked);
    m_refreshButton->installEventFilter(this);

    m_layout->setSpacing(1);
    m_layout->setContentsMargins(5, 10, 10, 5);
    m_layout->addWidget(m_valueLabel, 20);
    m_layout->addWidget(m_unitLabel, 100);

    setStyleSheet(QStringLiteral("background:rgba(%1,%2,%3,%4); border-radius:%5px;")
                      .arg(m_backgroundColor.red())
                      .arg(m_backgroundColor.green())
                      .arg(m_backgroundColor.blue())
                      .arg(m_backgroundAlpha)
                      .arg(m_radius));
    m_valueLabel->setStyleSheet(QStringLiteral("font-weight:bold;"));
    m_unitLabel->setStyleSheet(QStringLiteral("color:white;"));
    updateWidth();
}

void CountDownCard::setValue(const QString& value)
{
    const bool lengthChanged = value.size() != m_valueLabel->text().size();
    m_valueLabel->setText(value);
    if (lengthChanged)
        updateWidth(false);
}

QString CountDownCard::value() const
{
    return m_valueLabel->text();
}

void CountDownCard::setUnit(const QString& unit)
{
    m_unitLabel->setText(unit);
    updateWidth();
}

QString CountDownCard::unit() const
{
    return m_unitLabel->text();
}

void CountDownCard::setValueFont(const QFont& font)
{
    m_valueLabel->setFont(font);
    updateWidth();
}

void CountDownCard::setUnitFont(const QFont& font)
{
    QFont unitFont(font);
    unitFont.setPixelSize(12);
    m_unitLabel->setFont(unitFont);
    updateWidth();
}

void CountDownCard::setValueColor(const QColor& color)
{
    m_valueLabel->setStyleSheet(QStringLiteral("color:%1;font-weight:bold;").arg(color.name()));
}

void CountDownCard::setUnitColor(const QColor& color)
{
    m_unitLabel->setStyleSheet(QStringLiteral("color:%1").arg(color.name()));
}

void CountDownCard::showUnit(bool visible)
{
    m_unitLabel->setVisible(visible);
}

void CountDownCard::setRefreshVisible(bool visible)
{
    m_refreshButton->setVisible(visible);
}

void CountDownCard::setRefreshTooltip(const QString& text)
{
    m_toolTip->setText(text);
}

int CountDownCard::requiredWidth() const
{
    // The style sheets' bold weight reaches the fonts only once polished.
    m_valueLabel->ensurePolished();
    m_unitLabel->ensurePolished();
    const QMargins valueMargins = m_valueLabel->contentsMargins();
    const QString widest(m_valueLabel->text().size() + 1, QLatin1Char('9'));
    const int valueWidth = m_valueLabel->fontMetrics().horizontalAdvance(widest)
                           + valueMargins.left() + valueMargins.right();
    const QMargins unitMargins = m_unitLabel->contentsMargins();
    const int unitWidth = m_unitLabel->fontMetrics().horizontalAdvance(m_unitLabel->text())
                          + unitMargins.left() + unitMargins.right();
    const QMargins layoutMargins = m_layout->contentsMargins();
    return qMax(valueWidth, unitWidth) + layoutMargins.left() + layoutMargins.right();
}

void CountDownCard::updateWidth(bool mayShrink)
{
    const int required = mayShrink ? requiredWidth() : qMax(requiredWidth(), m_reservedWidth);
    m_reservedWidth = required;
    if (m_expanding) {
        setMinimumWidth(required);
        setMaximumWidth(QWIDGETSIZE_MAX);
    } else {
        setFixedWidth(required);
    }
}

bool CountDownCard::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_refreshButton) {
        if (event->type() == QEvent::Enter && m_refreshButton->isVisible()) {
            const QRect r = m_refreshButton->geometry();
            m_toolTip->showAt(mapToGlobal(QPoint(r.left() + r.width() / 2, r.top())));
        } else if (event->type() == QEvent::Leave) {
            m_toolTip->hide();
        }
    }
    return QFrame::eventFilter(watched, event);
}

void CountDownCard::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    m_refreshButton->move(width() - m_refreshButton->width() - 5, 5);
}

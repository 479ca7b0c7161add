#include "countdowncard.h"

#include "iconcache.h"
#include "simpletooltip.h"
#include "valuelabel.h"

#include <QEvent>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString kRefreshIcon = QStringLiteral(":/images/refresh_icon.svg");

void setTextColour(QLabel* label, const QColor& colour)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::All, QPalette::WindowText, colour);
    label->setPalette(palette);
}
} // namespace

// The card's layout. A value that keeps its length keeps every size hint in
// the card (they are measured per length), yet QLabel::setText() invalidates
// the layouts up to the window, which would lay the whole window out again
// every second.
class CardLayout : public QVBoxLayout
{
public:
    using QVBoxLayout::QVBoxLayout;

    void invalidate() override
    {
        if (!m_keepingGeometry)
            QVBoxLayout::invalidate();
    }

    // Runs `change`, which must keep every size hint in the card.
    template <typename Change> void keepingGeometry(Change change)
    {
        m_keepingGeometry = true;
        change();
        m_keepingGeometry = false;
    }

private:
    bool m_keepingGeometry = false;
};

// No style sheets: a window holds several cards, and style sheets made up
// most of what a card cost to build. The background is painted, the
// colours are palettes and the value's weight is part of its font.
CountDownCard::CountDownCard(bool expanding, QWidget* parent)
    : QFrame(parent)
    , m_expanding(expanding)
    , m_valueLabel(new ValueLabel(QStringLiteral("0"), this))
    , m_unitLabel(new QLabel(this))
    , m_layout(new CardLayout(this))
{
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(expanding ? QSizePolicy::Expanding : QSizePolicy::Preferred, QSizePolicy::Preferred);

    m_valueLabel->setTextFormat(Qt::PlainText);
    m_valueLabel->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    m_valueLabel->setContentsMargins(10, 5, 10, 5);
    m_valueLabel->setFont(boldFont(m_valueLabel->font()));
    m_unitLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_unitLabel->setContentsMargins(10, 8, 10, 8);
    setTextColour(m_unitLabel, Qt::white);

    m_layout->setSpacing(1);
    m_layout->setContentsMargins(5, 10, 10, 5);
    m_layout->addWidget(m_valueLabel, 20);
    m_layout->addWidget(m_unitLabel, 100);
    updateWidth();
}

QFont CountDownCard::boldFont(const QFont& font)
{
    QFont bold(font);
    bold.setWeight(QFont::Bold);
    return bold;
}

QPushButton* CountDownCard::refreshButton() const
{
    // Most cards never show it: it is built on first use.
    if (!m_refreshButton) {
        auto* self = const_cast<CountDownCard*>(this);
        QPushButton* button = new QPushButton(self);
        button->setFixedSize(16, 16);
        button->setStyleSheet(QStringLiteral(
            "QPushButton {   background-color: rgba(255, 255, 255, 0.2);   border: none;   "
            "border-radius: 8px;}QPushButton:hover {   background-color: rgba(255, 255, 255, 0.4);}"
            "QPushButton:pressed {   background-color: rgba(255, 255, 255, 0.6);}"));
        const QIcon icon = IconCache::icon(kRefreshIcon);
        if (!icon.isNull()) {
            button->setIcon(icon);
            button->setIconSize(QSize(12, 12));
        }
        button->setCursor(Qt::PointingHandCursor);
        button->hide();
        button->move(width() - button->width() - 5, 5);
        connect(button, &QPushButton::clicked, self, &CountDownCard::refreshButtonClicked);
        button->installEventFilter(self);
        self->m_refreshButton = button;
    }
    return m_refreshButton;
}

SimpleToolTip* CountDownCard::toolTip() const
{
    if (!m_toolTip)
        const_cast<CountDownCard*>(this)->m_toolTip = new SimpleToolTip(const_cast<CountDownCard*>(this));
    return m_toolTip;
}

void CountDownCard::paintEvent(QPaintEvent* event)
{
    // Each shown label on a rounded translucent white tile; the card's
    // margins stay clear.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    QColor colour(m_backgroundColor);
    colour.setAlpha(m_backgroundAlpha);
    painter.setBrush(colour);
    // Filled past the area asked for: the painter clips to it in whole device
    // pixels, and at a fractional scale a fill ending at its edge would cover
    // the last of them only in part (a seam where a tick's area ends).
    const QRect dirty = event->rect().adjusted(-2, -2, 2, 2);
    const int corner = m_radius + 1;
    for (QLabel* label : { static_cast<QLabel*>(m_valueLabel), m_unitLabel }) {
        const QRect tile = label->geometry();
        const QRect shown = tile & dirty;
        if (label->isHidden() || shown.isEmpty())
            continue;
        // Away from its rounded corners a tile is a rectangle: a tick there
        // is a plain fill, the same pixels without the curve.
        if (tile.adjusted(corner, 0, -corner, 0).contains(shown) || tile.adjusted(0, corner, 0, -corner).contains(shown))
            painter.fillRect(shown, colour);
        else
            painter.drawRoundedRect(tile, m_radius, m_radius);
    }
}

void CountDownCard::setValue(const QString& value)
{
    const QString old = m_valueLabel->text();
    if (value == old)
        return;
    bool onlyChanged = false;
    if (value.size() == old.size()) {
        m_layout->keepingGeometry([&] { onlyChanged = m_valueLabel->setTextRepaintingChange(value); });
    } else {
        m_valueLabel->setText(value);
        updateWidth(false);
    }
    // A value repainted whole takes its tile and a margin with it: at a
    // fractional scale an area that ends at the text's edge leaves a seam.
    if (!onlyChanged)
        update(m_valueLabel->geometry().adjusted(-2, -2, 2, 2));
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
    m_valueLabel->setFont(boldFont(font));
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
    setTextColour(m_valueLabel, color);
}

void CountDownCard::setUnitColor(const QColor& color)
{
    setTextColour(m_unitLabel, color);
}

void CountDownCard::showUnit(bool visible)
{
    m_unitLabel->setVisible(visible);
}

void CountDownCard::setRefreshVisible(bool visible)
{
    if (visible || m_refreshButton)
        refreshButton()->setVisible(visible);
}

void CountDownCard::setRefreshTooltip(const QString& text)
{
    toolTip()->setText(text);
}

int CountDownCard::requiredWidth() const
{
    return widthForValueLength(m_valueLabel->text().size());
}

void CountDownCard::reserveValueLength(int length)
{
    const int reserved = qMax(widthForValueLength(length), m_reservedWidth);
    if (reserved == m_reservedWidth)
        return;
    m_reservedWidth = reserved;
    updateWidth(false);
}

int CountDownCard::widthForValueLength(int length) const
{
    const QMargins valueMargins = m_valueLabel->contentsMargins();
    const QString widest(length + 1, QLatin1Char('9'));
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
            toolTip()->showAt(mapToGlobal(QPoint(r.left() + r.width() / 2, r.top())));
        } else if (event->type() == QEvent::Leave && m_toolTip) {
            m_toolTip->hide();
        }
    }
    return QFrame::eventFilter(watched, event);
}

void CountDownCard::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    if (m_refreshButton)
        m_refreshButton->move(width() - m_refreshButton->width() - 5, 5);
}

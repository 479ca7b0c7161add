#include "valuelabel.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPaintEvent>
#include <QPainter>
#include <QStyleOption>
#include <QtMath>

#include <array>
#include <memory>
#include <optional>

namespace {
// The advance and ink of the Latin-1 characters of one font, measured on
// first use and shared by every label in that font: positions are then sums
// instead of a text layout per tick.
class GlyphBoxes
{
public:
    struct Box
    {
        qreal advance = -1; // -1: not measured yet
        qreal inkLeft = 0;
        qreal inkRight = 0;
    };

    static GlyphBoxes& of(const QFont& font, const QPaintDevice* device)
    {
        // Few fonts are ever shown; a program that went through very many
        // starts again.
        constexpr int kFonts = 64;
        static QHash<QPair<QFont, int>, std::shared_ptr<GlyphBoxes>> cache;
        const QPair<QFont, int> key(font, device->logicalDpiY());
        if (cache.size() >= kFonts && !cache.contains(key))
            cache.clear();
        std::shared_ptr<GlyphBoxes>& boxes = cache[key];
        if (!boxes)
            boxes = std::make_shared<GlyphBoxes>(font, device);
        return *boxes;
    }

    GlyphBoxes(const QFont& font, const QPaintDevice* device)
        : m_metrics(font, const_cast<QPaintDevice*>(device))
    { }

    const Box& box(QChar c)
    {
        Q_ASSERT(c.unicode() < m_boxes.size());
        Box& box = m_boxes[c.unicode()];
        if (box.advance < 0) {
            const QRectF ink = m_metrics.boundingRect(c);
            box.advance = m_metrics.horizontalAdvance(c);
            box.inkLeft = qMin<qreal>(0, ink.left());
            box.inkRight = qMax(box.advance, ink.right());
        }
        return box;
    }

    // Whether the font moves `b` when it follows `a` (kerning, a ligature):
    // a text whose neighbours it never moves is as wide as its characters'
    // advances together, and each character is where their sum puts it.
    bool movesPair(QChar a, QChar b)
    {
        const quint32 key = quint32(a.unicode()) << 8 | b.unicode();
        auto known = m_pairs.constFind(key);
        if (known == m_pairs.cend()) {
            const qreal together = m_metrics.horizontalAdvance(QString(a) + b);
            known = m_pairs.insert(key, !qFuzzyCompare(together, box(a).advance + box(b).advance));
        }
        return *known;
    }

    const QFontMetricsF& metrics() const { return m_metrics; }

private:
    QFontMetricsF m_metrics;
    std::array<Box, 256> m_boxes;
    QHash<quint32, bool> m_pairs;
};

bool isLatin1(const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() > 0xff)
            return false;
    }
    return true;
}

// Where `label` draws `text`: the pen position of its first character, when
// each character sits where the advances before it put it (a plain line at
// the bottom, centred, of Latin-1 characters that the font neither kerns
// nor joins); nothing otherwise.
std::optional<qreal> placedStart(const QLabel& label, const QString& text, GlyphBoxes& boxes)
{
    if (text.isEmpty() || label.textFormat() != Qt::PlainText || label.wordWrap() || label.margin() != 0
        || label.indent() > 0 || label.alignment() != (Qt::AlignHCenter | Qt::AlignBottom) || !isLatin1(text))
        return std::nullopt;
    qreal width = 0;
    for (int i = 0; i < text.size(); ++i) {
        if (i > 0 && boxes.movesPair(text.at(i - 1), text.at(i)))
            return std::nullopt;
        width += boxes.box(text.at(i)).advance;
    }
    const QRect contents = label.contentsRect();
    return contents.left() + (contents.width() - width) / 2;
}
} // namespace

QSize ValueLabel::sizeHint() const
{
    measure();
    return m_hint;
}

QSize ValueLabel::minimumSizeHint() const
{
    measure();
    return m_minimumHint;
}

void ValueLabel::measure() const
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

bool ValueLabel::setTextRepaintingChange(const QString& value)
{
    const QRect changed = changedRect(text(), value);
    if (changed.isNull()) {
        setText(value);
        return false;
    }
    // QLabel::setText() would mark the whole label dirty.
    setAttribute(Qt::WA_UpdatesDisabled, true);
    setText(value);
    setAttribute(Qt::WA_UpdatesDisabled, false);
    update(changed);
    return true;
}

// Where `before` and `after` differ as drawn, with a character of room each
// side and the ink of glyphs that reach past their advance; null when that
// cannot be told (other lengths or widths, or a text not placed by advances).
QRect ValueLabel::changedRect(const QString& before, const QString& after) const
{
    const int length = after.size();
    if (!isVisible() || before.size() != length || before == after)
        return {};
    GlyphBoxes& boxes = GlyphBoxes::of(font(), this);
    const std::optional<qreal> start = placedStart(*this, after, boxes);
    const std::optional<qreal> startBefore = placedStart(*this, before, boxes);
    if (!start || !startBefore || !qFuzzyCompare(*start, *startBefore))
        return {};

    int first = 0;
    while (before.at(first) == after.at(first))
        ++first;
    int last = length - 1;
    while (before.at(last) == after.at(last))
        --last;
    const int from = qMax(0, first - 1);
    const int to = qMin(length, last + 2);
    qreal x = *start;
    for (int i = 0; i < from; ++i)
        x += boxes.box(after.at(i)).advance;
    qreal left = x;
    qreal right = x;
    for (const QString* text : { &before, &after }) {
        qreal pen = x;
        for (int i = from; i < to; ++i) {
            const GlyphBoxes::Box& box = boxes.box(text->at(i));
            left = qMin(left, pen + box.inkLeft);
            right = qMax(right, pen + box.inkRight);
            pen += box.advance;
        }
    }
    constexpr qreal kSlack = 2;
    const int x0 = qFloor(left - kSlack);
    const int x1 = qCeil(right + kSlack);
    const QRect contents = contentsRect();
    return QRect(x0, contents.top(), x1 - x0, contents.height()).intersected(rect());
}

// A part of the value is drawn as QLabel draws the whole (a line at the
// bottom of the contents, centred), but only the characters whose ink meets
// the area: a tick does not lay out and draw the digits that stayed.
void ValueLabel::paintEvent(QPaintEvent* event)
{
    const QString shown = text();
    const QRect dirty = event->rect();
    const QRect contents = contentsRect();
    GlyphBoxes& boxes = GlyphBoxes::of(font(), this);
    const std::optional<qreal> start = isEnabled() && frameShape() == QFrame::NoFrame && !dirty.contains(contents)
        ? placedStart(*this, shown, boxes)
        : std::nullopt;
    if (!start) {
        QLabel::paintEvent(event);
        return;
    }
    int from = -1;
    int to = 0;
    qreal fromPen = 0;
    qreal pen = *start;
    for (int i = 0; i < shown.size(); ++i) {
        const GlyphBoxes::Box& box = boxes.box(shown.at(i));
        if (pen + box.inkLeft < dirty.right() + 1 && pen + box.inkRight > dirty.left()) {
            if (from < 0) {
                from = i;
                fromPen = pen;
            }
            to = i + 1;
        }
        pen += box.advance;
    }
    if (from < 0)
        return;
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    painter.setPen(QPen(option.palette.brush(foregroundRole()), painter.pen().widthF()));
    const QFontMetricsF& metrics = boxes.metrics();
    const qreal lineHeight = metrics.ascent() + metrics.descent();
    const qreal baseline = contents.top() + (contents.height() - lineHeight) + metrics.ascent();
    painter.drawText(QPointF(fromPen, baseline), shown.mid(from, to - from));
}

#include "valuelabel.h"

#include <QFontMetricsF>
#include <QHash>
#include <QtMath>

#include <array>
#include <memory>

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
        Box& box = m_boxes[c.unicode()];
        if (box.advance < 0) {
            const QRectF ink = m_metrics.boundingRect(c);
            box.advance = m_metrics.horizontalAdvance(c);
            box.inkLeft = qMin<qreal>(0, ink.left());
            box.inkRight = qMax(box.advance, ink.right());
        }
        return box;
    }

    const QFontMetricsF& metrics() const { return m_metrics; }

private:
    QFontMetricsF m_metrics;
    std::array<Box, 256> m_boxes;
};

bool isLatin1(const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() > 0xff)
            return false;
    }
    return true;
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

void ValueLabel::setTextRepaintingChange(const QString& value)
{
    const QRect changed = changedRect(text(), value);
    if (changed.isNull()) {
        setText(value);
        return;
    }
    // QLabel::setText() would mark the whole label dirty.
    setAttribute(Qt::WA_UpdatesDisabled, true);
    setText(value);
    setAttribute(Qt::WA_UpdatesDisabled, false);
    update(changed);
}

// Where `before` and `after` differ as drawn centred, with a character of
// room each side and the ink of the glyphs that reach past their advance;
// null when that cannot be told: other lengths or widths, characters that
// combine or pair, or a text the font kerns (its width is not the sum of its
// characters').
QRect ValueLabel::changedRect(const QString& before, const QString& after) const
{
    const int length = after.size();
    if (!isVisible() || before.size() != length || length == 0 || before == after || margin() != 0 || indent() > 0
        || (alignment() & Qt::AlignHorizontal_Mask) != Qt::AlignHCenter || !isLatin1(before) || !isLatin1(after))
        return {};
    GlyphBoxes& boxes = GlyphBoxes::of(font(), this);
    qreal sumBefore = 0;
    qreal sumAfter = 0;
    for (int i = 0; i < length; ++i) {
        sumBefore += boxes.box(before.at(i)).advance;
        sumAfter += boxes.box(after.at(i)).advance;
    }
    if (!qFuzzyCompare(sumBefore, sumAfter) || !qFuzzyCompare(boxes.metrics().horizontalAdvance(after), sumAfter))
        return {};

    int first = 0;
    while (before.at(first) == after.at(first))
        ++first;
    int last = length - 1;
    while (before.at(last) == after.at(last))
        --last;
    const int from = qMax(0, first - 1);
    const int to = qMin(length, last + 2);
    const QRect contents = contentsRect();
    qreal x = contents.left() + (contents.width() - sumAfter) / 2;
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
    return QRect(x0, contents.top(), x1 - x0, contents.height()).intersected(rect());
}

/*
 * Breaks a too-wide line of text after its commas, enumeration marks, semicolons and spaces,
 * filling each line greedily while its trimmed width still fits.
 */
#include "linebreak.h"

#include <QFontMetrics>
#include <QStringList>

namespace LineBreak {

namespace {

bool breaksAfter(QChar c)
{
    static const QString marks = QStringLiteral("，、；,; ");
    return marks.contains(c);
}

} // namespace

QString toWidth(const QString& text, const QFontMetrics& metrics, int width)
{
    // Text that already has its own line breaks, or a width of zero or less, is returned
    // unchanged.
    if (width <= 0 || text.contains(QLatin1Char('\n')) || metrics.horizontalAdvance(text) <= width)
        return text;
    QStringList pieces;
    int start = 0;
    for (int i = 0; i < text.size(); ++i) {
        if (breaksAfter(text.at(i))) {
            pieces << text.mid(start, i + 1 - start);
            start = i + 1;
        }
    }
    if (start < text.size())
        pieces << text.mid(start);

    QStringList lines;
    QString line;
    for (const QString& piece : qAsConst(pieces)) {
        const QString longer = line + piece;
        // A non-empty line is closed before a piece that would make it too wide; an empty line
        // takes the piece anyway, so a piece wider than width stands alone and no text is lost.
        if (!line.isEmpty() && metrics.horizontalAdvance(longer.trimmed()) > width) {
            lines << line.trimmed();
            line = piece;
        } else {
            line = longer;
        }
    }
    if (!line.trimmed().isEmpty())
        lines << line.trimmed();
    return lines.join(QLatin1Char('\n'));
}

} // namespace LineBreak

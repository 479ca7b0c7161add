#pragma once

#include <QLabel>

// The value of a card, which changes every second.
//
// Its size hints are measured once per length and font rather than per text,
// so a tick that keeps the length costs the layouts around it no text
// measurement (the card reserves the width of the widest value of that
// length anyway).
//
// A tick changes a few characters (the last digit or two of a count of
// seconds) and keeps the value's width: setTextRepaintingChange() repaints
// only those, not the whole value with the card and the window's background
// under it, and paints only the characters in the area it is asked to
// paint. Both need a plain text label.
class ValueLabel : public QLabel
{
public:
    using QLabel::QLabel;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // True when only the changed characters were marked for repainting.
    bool setTextRepaintingChange(const QString& value);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect changedRect(const QString& before, const QString& after) const;
    void measure() const;

    mutable bool m_measured = false;
    mutable int m_length = 0;
    mutable QFont m_font;
    mutable QMargins m_margins;
    mutable QSize m_hint;
    mutable QSize m_minimumHint;
};

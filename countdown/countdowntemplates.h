#pragma once

#include <QDateTime>
#include <QObject>
#include <QVariantList>

#include <functional>

class ChineseCalendar;

// The well-known dates of the quick-create dialog (QML "countdownTemplates"):
// group headings, button texts, countdown titles and their next dates.
class CountdownTemplates : public QObject
{
    Q_OBJECT
public:
    using Clock = std::function<QDateTime()>;

    // calendar: not owned; the lunar festivals are converted through it.
    explicit CountdownTemplates(ChineseCalendar* calendar, QObject* parent = nullptr);

    void setClock(Clock clock);

    // [{ "heading": text, "buttons": [{ "text", "title", "date" }] }], in the
    // dialog's order. "date" is "yyyy/MM/dd", or empty when the lunar table
    // does not reach the year.
    Q_INVOKABLE QVariantList groups() const;

    // A fixed month and day in the current year, or the next one when it has passed.
    QString fixedDate(int month, int day) const;
    // The n-th Sunday of a month, this year's or, when it has passed, next year's.
    QString nthSunday(int month, int n) const;
    // A lunar month and day in the current year, or the next one when it has passed.
    QString lunarDate(int month, int day) const;
    // The last day of the lunar year (29th or 30th of the twelfth month).
    QString lunarNewYearsEve() const;

private:
    QString lunarToSolar(int year, int month, int day) const;
    // The first of this year's and next year's dates whose day has not begun.
    QString nextComing(const std::function<QDate(int)>& dateInYear) const;

    ChineseCalendar* m_calendar;
    Clock m_clock;
};

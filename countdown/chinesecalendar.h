#pragma once

#include <QDate>
#include <QObject>

// Converts dates of the Chinese lunar calendar (years 1900-2049) to Gregorian
// dates. Stateless; QML reaches it as "chineseCalendar".
class ChineseCalendar : public QObject
{
    Q_OBJECT
public:
    static constexpr int kFirstYear = 1900;
    static constexpr int kLastYear = 2049;

    explicit ChineseCalendar(QObject* parent = nullptr);

    // "year/month/day", decimal parts, leading zeros allowed; gives
    // "yyyy/MM/dd", or an empty text when the input cannot be converted.
    // A day past the end of a regular month that is followed by a leap month
    // of the same number counts into the leap month.
    Q_INVOKABLE QString lunarToSolar(const QString& lunarDate) const;

    // Day `day` (1-30) of lunar month `month` (1-12) of `year`, of the leap
    // month when `inLeapMonth`. A day past the month's end runs on into the
    // following month. Invalid for arguments out of range or a leap month
    // the year does not have.
    static QDate toSolar(int year, int month, int day, bool inLeapMonth = false);

    // Facts of one lunar year; 0 for a year out of range.
    static int leapMonth(int year);
    static int monthDays(int year, int month);
    static int leapMonthDays(int year);
};

#pragma once

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

// Mainland China's public holidays and adjusted working days (weekend days
// worked in exchange), per year, and the working-day count built on them.
// The built-in years come from a generated data file compiled into the
// program; a "holidays.json" of the same format in the data directory
// replaces or adds years, so a newly published year needs no new build.
class HolidayCalendar
{
public:
    HolidayCalendar() = default;

    // Built-in years plus the override file when it is valid; re-read when
    // that file changes. Used from the GUI thread only.
    static const HolidayCalendar& shared();
    static void setOverrideFilePath(const QString& path);
    static QString overrideFilePath();

    // Adds the years of a calendar file, replacing years already known.
    // Leaves the calendar untouched and returns false (with a reason) when
    // the text is not a valid calendar.
    bool load(const QByteArray& json, QString* error = nullptr);
    bool loadBuiltIn();

    bool hasYear(int year) const { return m_years.contains(year); }
    QList<int> years() const;
    bool isHoliday(const QDate& date) const;
    bool isAdjustedWorkday(const QDate& date) const;
    // Years the calendar does not know count their weekdays.
    bool isWorkday(const QDate& date) const;

    // The first year of start..end that the calendar does not know, or 0.
    int firstMissingYear(const QDate& start, const QDate& end) const;
    // Working days from start to end, both included; 0 when start is after
    // end; -1 when a year of the range is unknown or a date is invalid.
    int countWorkdays(const QDate& start, const QDate& end) const;
    // As countWorkdays, but a year without data is estimated from the
    // national holiday rules (HolidayEstimate); published years always count
    // as published. The estimated years are added to `estimatedYears`. -1
    // when a year can be neither read nor estimated.
    int estimateWorkdays(const QDate& start, const QDate& end, QList<int>* estimatedYears = nullptr) const;

private:
    // Weekdays of start..end (start <= end) that are not among `holidays`.
    static int weekdaysWithout(const QDate& start, const QDate& end, const QList<QDate>& holidays);

    struct Year {
        QSet<QDate> holidays;
        QSet<QDate> workdays;
    };
    QHash<int, Year> m_years;
};

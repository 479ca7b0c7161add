/*
 * Converts lunar dates to Gregorian ones from a packed table with one word per lunar year. Month
 * lengths and the leap month are read from each year's bits. The start of each year is summed once
 * into a cached table of day offsets from the base date. toSolar adds the months before the target
 * and the day to that offset. lunarToSolar parses "y/m/d" text, decides whether the day falls in
 * the leap month, and formats the result.
 */
#include "chinesecalendar.h"

#include <QVector>

#include <array>

namespace {
// Both ends are included: 2049 - 1900 + 1 = 150 entries.
constexpr int kYears = ChineseCalendar::kLastYear - ChineseCalendar::kFirstYear + 1;

// One entry per lunar year from 1900: bits 0-3 the leap month (0 = none),
// bit (16 - m) set when regular month m has 30 days, bit 16 set when the leap
// month has 30 days. The table as commonly copied is wrong for 1933, 1954,
// 1956, 1978, 1996 and 2033 (it puts 2033's leap month after the 7th month
// instead of the 11th); those entries are corrected here to the official
// calendar, which tests/countdown/data/lunar_reference.txt records.
constexpr std::array<quint32, kYears> kYearInfo = {
    0x04bd8, 0x04ae0, 0x0a570, 0x054d5, 0x0d260, 0x0d950, 0x16554, 0x056a0, 0x09ad0, 0x055d2, // 1900
    0x04ae0, 0x0a5b6, 0x0a4d0, 0x0d250, 0x1d255, 0x0b540, 0x0d6a0, 0x0ada2, 0x095b0, 0x14977, // 1910
    0x04970, 0x0a4b0, 0x0b4b5, 0x06a50, 0x06d40, 0x1ab54, 0x02b60, 0x09570, 0x052f2, 0x04970, // 1920
    0x06566, 0x0d4a0, 0x0ea50, 0x16a95, 0x05ad0, 0x02b60, 0x186e3, 0x092e0, 0x1c8d7, 0x0c950, // 1930
    0x0d4a0, 0x1d8a6, 0x0b550, 0x056a0, 0x1a5b4, 0x025d0, 0x092d0, 0x0d2b2, 0x0a950, 0x0b557, // 1940
    0x06ca0, 0x0b550, 0x15355, 0x04da0, 0x0a5b0, 0x14573, 0x052b0, 0x0a9a8, 0x0e950, 0x06aa0, // 1950
    0x0aea6, 0x0ab50, 0x04b60, 0x0aae4, 0x0a570, 0x05260, 0x0f263, 0x0d950, 0x05b57, 0x056a0, // 1960
    0x096d0, 0x04dd5, 0x04ad0, 0x0a4d0, 0x0d4d4, 0x0d250, 0x0d558, 0x0b540, 0x0b6a0, 0x195a6, // 1970
    0x095b0, 0x049b0, 0x0a974, 0x0a4b0, 0x0b27a, 0x06a50, 0x06d40, 0x0af46, 0x0ab60, 0x09570, // 1980
    0x04af5, 0x04970, 0x064b0, 0x074a3, 0x0ea50, 0x06b58, 0x05ac0, 0x0ab60, 0x096d5, 0x092e0, // 1990
    0x0c960, 0x0d954, 0x0d4a0, 0x0da50, 0x07552, 0x056a0, 0x0abb7, 0x025d0, 0x092d0, 0x0cab5, // 2000
    0x0a950, 0x0b4a0, 0x0baa4, 0x0ad50, 0x055d9, 0x04ba0, 0x0a5b0, 0x15176, 0x052b0, 0x0a930, // 2010
    0x07954, 0x06aa0, 0x0ad50, 0x05b52, 0x04b60, 0x0a6e6, 0x0a4e0, 0x0d260, 0x0ea65, 0x0d530, // 2020
    0x05aa0, 0x076a3, 0x096d0, 0x04afb, 0x04ad0, 0x0a4d0, 0x1d0b6, 0x0d250, 0x0d520, 0x0dd45, // 2030
    0x0b5a0, 0x056d0, 0x055b2, 0x049b0, 0x0a577, 0x0a4b0, 0x0aa50, 0x1b255, 0x06d20, 0x0ada0, // 2040
};

// Lunar 1900/1/1.
const QDate kBaseDate(1900, 1, 31);

// The index is not bounds-checked, so callers check inRange first.
quint32 yearInfo(int year)
{
    return kYearInfo[std::size_t(year - ChineseCalendar::kFirstYear)];
}

bool inRange(int year)
{
    return year >= ChineseCalendar::kFirstYear && year <= ChineseCalendar::kLastYear;
}

// The twelve regular months plus the leap month, whose length is 0 in a year without one.
int yearDays(int year)
{
    int days = 0;
    for (int month = 1; month <= 12; ++month)
        days += ChineseCalendar::monthDays(year, month);
    return days + ChineseCalendar::leapMonthDays(year);
}

// Days from lunar 1900/1/1 to the first day of each year.
const std::array<int, kYears>& daysBeforeYear()
{
    // Initialised once, on first use. Entry i sums the lengths of years 1900 to 1900+i-1, so entry
    // 0 is 0.
    static const std::array<int, kYears> table = [] {
        std::array<int, kYears> days {};
        for (int i = 1; i < kYears; ++i)
            days[std::size_t(i)] = days[std::size_t(i - 1)] + yearDays(ChineseCalendar::kFirstYear + i - 1);
        return days;
    }();
    return table;
}

// A plain run of ASCII digits; signs, blanks and overlong input are refused.
int parsePart(QStringView part)
{
    // More than nine digits could overflow an int. -1 is refused by the caller's range checks.
    if (part.isEmpty() || part.size() > 9)
        return -1;
    int value = 0;
    for (const QChar c : part) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return -1;
        value = value * 10 + (c.unicode() - '0');
    }
    return value;
}
} // namespace

ChineseCalendar::ChineseCalendar(QObject* parent)
    : QObject(parent)
{ }

int ChineseCalendar::leapMonth(int year)
{
    // The low four bits give the number of the month that is repeated, or 0.
    return inRange(year) ? int(yearInfo(year) & 0xf) : 0;
}

int ChineseCalendar::monthDays(int year, int month)
{
    if (!inRange(year) || month < 1 || month > 12)
        return 0;
    // Month 1 is bit 15 and month 12 is bit 4, so regular months never reach bits 0-3 or bit 16.
    return (yearInfo(year) & (1u << (16 - month))) ? 30 : 29;
}

int ChineseCalendar::leapMonthDays(int year)
{
    if (leapMonth(year) == 0)
        return 0;
    return (yearInfo(year) & 0x10000) ? 30 : 29;
}

QDate ChineseCalendar::toSolar(int year, int month, int day, bool inLeapMonth)
{
    if (!inRange(year) || month < 1 || month > 12 || day < 1 || day > 30)
        return QDate();
    const int leap = leapMonth(year);
    // A leap-month request is valid only for the month the year actually repeats.
    if (inLeapMonth && leap != month)
        return QDate();
    int offset = daysBeforeYear()[std::size_t(year - kFirstYear)];
    // The leap month follows the regular month of the same number, so its length is added right
    // after month `leap`.
    for (int i = 1; i < month; ++i) {
        offset += monthDays(year, i);
        if (i == leap)
            offset += leapMonthDays(year);
    }
    // A leap-month day also skips the whole regular month of the same number.
    if (inLeapMonth)
        offset += monthDays(year, month);
    // For year 1900, month 1, day 1 the offset is 0, so the result is the base date itself.
    return kBaseDate.addDays(offset + day - 1);
}

QString ChineseCalendar::lunarToSolar(const QString& lunarDate) const
{
    // Exactly three parts are required: "2024/1" or "2024/1/2/3" gives empty text.
    const QVector<QStringRef> parts = lunarDate.splitRef(QLatin1Char('/'));
    if (parts.size() != 3)
        return QString();
    const int year = parsePart(parts.at(0));
    const int month = parsePart(parts.at(1));
    const int day = parsePart(parts.at(2));
    if (!inRange(year) || month < 1 || month > 12 || day < 1 || day > 30)
        return QString();
    // If month 4 is repeated and regular month 4 has 29 days, "y/4/30" is read as day 30 of the
    // leap month. In a month that is not repeated, day 30 of a 29-day month runs on into the next
    // month.
    const bool inLeapMonth = leapMonth(year) == month && day > monthDays(year, month);
    // An invalid date from toSolar formats as empty text.
    return toSolar(year, month, day, inLeapMonth).toString(QStringLiteral("yyyy/MM/dd"));
}

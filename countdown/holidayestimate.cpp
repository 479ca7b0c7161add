#include "holidayestimate.h"

#include "chinesecalendar.h"

#include <algorithm>

namespace HolidayEstimate {

bool canEstimate(int year)
{
    // The spring festival of the year and the lunar dates after it must be in the table.
    return year > ChineseCalendar::kFirstYear && year <= ChineseCalendar::kLastYear;
}

QDate qingming(int year)
{
    // The common solar-term approximation: day = [Y·D + C] − [Y/4] with Y the
    // year of the century; right for the odd year but a day off at most.
    const int y = year % 100;
    const double c = year >= 2000 ? 4.81 : 5.59;
    return QDate(year, 4, int(y * 0.2422 + c) - y / 4);
}

QList<QDate> holidays(int year)
{
    if (!canEstimate(year))
        return {};
    QList<QDate> days;
    const auto span = [&days](const QDate& first, int count) {
        for (int i = 0; i < count; ++i)
            days << first.addDays(i);
    };
    span(QDate(year, 1, 1), 1);
    const QDate springFestival = ChineseCalendar::toSolar(year, 1, 1);
    span(springFestival.addDays(-1), 4);
    span(qingming(year), 1);
    span(QDate(year, 5, 1), 2);
    span(ChineseCalendar::toSolar(year, 5, 5), 1);
    span(ChineseCalendar::toSolar(year, 8, 15), 1);
    span(QDate(year, 10, 1), 3);
    std::sort(days.begin(), days.end());
    // 中秋 can fall on 1-3 October: the day is one holiday, not two.
    days.erase(std::unique(days.begin(), days.end()), days.end());
    return days;
}

} // namespace HolidayEstimate

#pragma once

#include <QDate>
#include <QList>

// The public holidays of a year whose official arrangement is not published
// yet, by the national rules in force since 2025: 元旦 1 day, 春节 4 days
// from 除夕, 清明 1, 劳动节 2, 端午 1, 中秋 1, 国庆 3. No weekend day is
// worked in exchange, so the working days it gives are an estimate, usually
// within a few days of the published count.
namespace HolidayEstimate {

// False where the lunar calendar does not reach (before 1901, after 2049).
bool canEstimate(int year);
// The holidays of the year in date order; empty when it cannot be estimated.
QList<QDate> holidays(int year);
// 清明, the solar term at 15° of solar longitude (4, 5 or 6 April).
QDate qingming(int year);

} // namespace HolidayEstimate

/*
 * Builds the quick-create dialog's list of well-known dates. Each table entry gives a heading, a
 * button text, an optional title and a rule kind, and groups() walks the table in order, turning
 * each rule into its next coming date through fixedDate, nthSunday, lunarDate or lunarNewYearsEve.
 * Every rule reads "now" from the replaceable clock, so tests can move time. Lunar rules go
 * through the borrowed ChineseCalendar, whose text answers are parsed as "yyyy/MM/dd". A day that
 * has already begun counts as passed, and an empty date means no year in the search window gave a
 * usable date.
 */
#include "countdowntemplates.h"

#include "chinesecalendar.h"

#include <QDate>

namespace {
// NthSunday: the day field counts Sundays of the month (Mother's Day is the
// second Sunday of May, Father's Day the third of June).
enum class Kind { Fixed, NthSunday, Lunar, LunarEve };

// One button of the dialog. Entries with the same heading must stand next to each other in
// kTemplates, because groups() starts a new group whenever the heading changes.
struct Template
{
    const char* heading;
    const char* text;
    const char* title; // null: the button's text
    Kind kind;
    // Solar month for Fixed and NthSunday, lunar month for Lunar; LunarEve entries never read
    // month or day.
    int month;
    // Day of the month, except for NthSunday, where it is the Sunday count n (2 means the second
    // Sunday).
    int day;
};

// clang-format off
const Template kTemplates[] = {
    { "法定节假日 & 传统节日", "元旦", nullptr, Kind::Fixed, 1, 1 },
    { "法定节假日 & 传统节日", "春节", nullptr, Kind::Lunar, 1, 1 },
    { "法定节假日 & 传统节日", "元宵节", nullptr, Kind::Lunar, 1, 15 },
    { "法定节假日 & 传统节日", "龙抬头", nullptr, Kind::Lunar, 2, 2 },
    { "法定节假日 & 传统节日", "清明节", nullptr, Kind::Fixed, 4, 4 },
    { "法定节假日 & 传统节日", "劳动节", nullptr, Kind::Fixed, 5, 1 },
    { "法定节假日 & 传统节日", "端午节", nullptr, Kind::Lunar, 5, 5 },
    { "法定节假日 & 传统节日", "七夕", nullptr, Kind::Lunar, 7, 7 },
    { "法定节假日 & 传统节日", "中元节", nullptr, Kind::Lunar, 7, 15 },
    { "法定节假日 & 传统节日", "中秋节", nullptr, Kind::Lunar, 8, 15 },
    { "法定节假日 & 传统节日", "国庆节", nullptr, Kind::Fixed, 10, 1 },
    { "法定节假日 & 传统节日", "重阳节", nullptr, Kind::Lunar, 9, 9 },
    { "法定节假日 & 传统节日", "腊八节", nullptr, Kind::Lunar, 12, 8 },
    { "法定节假日 & 传统节日", "除夕", nullptr, Kind::LunarEve, 12, 30 },
    { "国际/社会纪念日", "情人节", nullptr, Kind::Fixed, 2, 14 },
    { "国际/社会纪念日", "妇女节", nullptr, Kind::Fixed, 3, 8 },
    { "国际/社会纪念日", "愚人节", nullptr, Kind::Fixed, 4, 1 },
    { "国际/社会纪念日", "青年节", nullptr, Kind::Fixed, 5, 4 },
    { "国际/社会纪念日", "母亲节", nullptr, Kind::NthSunday, 5, 2 },
    { "国际/社会纪念日", "儿童节", nullptr, Kind::Fixed, 6, 1 },
    { "国际/社会纪念日", "父亲节", nullptr, Kind::NthSunday, 6, 3 },
    { "国际/社会纪念日", "建军节", nullptr, Kind::Fixed, 8, 1 },
    { "国际/社会纪念日", "医师节", nullptr, Kind::Fixed, 8, 19 },
    { "国际/社会纪念日", "教师节", nullptr, Kind::Fixed, 9, 10 },
    { "国际/社会纪念日", "万圣节", nullptr, Kind::Fixed, 10, 31 },
    { "国际/社会纪念日", "平安夜", nullptr, Kind::Fixed, 12, 24 },
    { "国际/社会纪念日", "圣诞节", nullptr, Kind::Fixed, 12, 25 },
    { "考试 & 学习重要日期", "高考", nullptr, Kind::Fixed, 6, 7 },
    { "考试 & 学习重要日期", "英语四六级", "英语四六级考试", Kind::Fixed, 6, 14 },
    { "考试 & 学习重要日期", "考研初试", nullptr, Kind::Fixed, 12, 20 },
    { "商业 & 网络活动", "双11购物节", nullptr, Kind::Fixed, 11, 11 },
    { "商业 & 网络活动", "双12购物节", nullptr, Kind::Fixed, 12, 12 },
    { "节气 & 天文事件", "立春", nullptr, Kind::Fixed, 2, 3 },
    { "节气 & 天文事件", "雨水", nullptr, Kind::Fixed, 2, 18 },
    { "节气 & 天文事件", "惊蛰", nullptr, Kind::Fixed, 3, 5 },
    { "节气 & 天文事件", "春分", nullptr, Kind::Fixed, 3, 20 },
    { "节气 & 天文事件", "谷雨", nullptr, Kind::Fixed, 4, 20 },
    { "节气 & 天文事件", "立夏", nullptr, Kind::Fixed, 5, 5 },
    { "节气 & 天文事件", "小满", nullptr, Kind::Fixed, 5, 21 },
    { "节气 & 天文事件", "芒种", nullptr, Kind::Fixed, 6, 5 },
    { "节气 & 天文事件", "夏至", nullptr, Kind::Fixed, 6, 21 },
    { "节气 & 天文事件", "小暑", nullptr, Kind::Fixed, 7, 7 },
    { "节气 & 天文事件", "大暑", nullptr, Kind::Fixed, 7, 23 },
    { "节气 & 天文事件", "立秋", nullptr, Kind::Fixed, 8, 7 },
    { "节气 & 天文事件", "处暑", nullptr, Kind::Fixed, 8, 23 },
    { "节气 & 天文事件", "白露", nullptr, Kind::Fixed, 9, 7 },
    { "节气 & 天文事件", "秋分", nullptr, Kind::Fixed, 9, 23 },
    { "节气 & 天文事件", "寒露", nullptr, Kind::Fixed, 10, 8 },
    { "节气 & 天文事件", "霜降", nullptr, Kind::Fixed, 10, 23 },
    { "节气 & 天文事件", "立冬", nullptr, Kind::Fixed, 11, 7 },
    { "节气 & 天文事件", "小雪", nullptr, Kind::Fixed, 11, 22 },
    { "节气 & 天文事件", "大雪", nullptr, Kind::Fixed, 12, 7 },
    { "节气 & 天文事件", "冬至", nullptr, Kind::Fixed, 12, 21 },
};
// clang-format on

const QString kDateFormat = QStringLiteral("yyyy/MM/dd");
} // namespace

// The default clock is the system's local time until setClock replaces it.
CountdownTemplates::CountdownTemplates(ChineseCalendar* calendar, QObject* parent)
    : QObject(parent)
    , m_calendar(calendar)
    , m_clock([] { return QDateTime::currentDateTime(); })
{ }

void CountdownTemplates::setClock(Clock clock)
{
    m_clock = std::move(clock);
}

QString CountdownTemplates::nextComing(const std::function<QDate(int)>& dateInYear) const
{
    // The countdown runs to the day's midnight, so a day already begun has passed.
    const QDateTime now = m_clock();
    // Only this year and next are tried. An invalid date, such as February 29 in a common year, is
    // skipped, so two common years in a row give an empty result.
    for (int year = now.date().year(); year <= now.date().year() + 1; ++year) {
        const QDate date = dateInYear(year);
        // Comparing the day's midnight with now means a day exactly at its midnight still counts
        // as coming, while any later moment of that day moves on to the next year.
        if (date.isValid() && QDateTime(date, QTime(0, 0)) >= now)
            return date.toString(kDateFormat);
    }
    return QString();
}

QString CountdownTemplates::fixedDate(int month, int day) const
{
    return nextComing([=](int year) { return QDate(year, month, day); });
}

QString CountdownTemplates::nthSunday(int month, int n) const
{
    return nextComing([=](int year) {
        const QDate first(year, month, 1);
        // dayOfWeek runs from 1 (Monday) to 7 (Sunday), so this is the number of days from the 1st
        // to the first Sunday. A month starting on Wednesday (3) gives 4, putting the first Sunday
        // on the 5th and the second (n = 2) on the 12th; a month starting on Sunday gives 0.
        const int toSunday = (7 - first.dayOfWeek()) % 7;
        return first.addDays(toSunday + 7 * (n - 1));
    });
}

QString CountdownTemplates::lunarToSolar(int year, int month, int day) const
{
    // The calendar takes an unpadded "year/month/day" text, so month 1 and day 15 become
    // ".../1/15"; its answer is returned as given.
    return m_calendar->lunarToSolar(QStringLiteral("%1/%2/%3").arg(year).arg(month).arg(day));
}

QString CountdownTemplates::lunarDate(int month, int day) const
{
    // The next time the day comes: late in a lunar year (腊八 in January) that
    // is the year which began in the previous calendar year.
    const QDateTime now = m_clock();
    // Three lunar years are tried because a festival late in the lunar year can fall early in this
    // calendar year.
    for (int year = now.date().year() - 1; year <= now.date().year() + 1; ++year) {
        const QString text = lunarToSolar(year, month, day);
        // An empty or unparseable answer from the calendar gives an invalid date, and that year is
        // skipped.
        const QDate date = QDate::fromString(text, kDateFormat);
        // The countdown runs to the day's midnight, so a day already begun has passed.
        if (date.isValid() && QDateTime(date, QTime(0, 0)) >= now)
            return text;
    }
    return QString();
}

QString CountdownTemplates::lunarNewYearsEve() const
{
    // Lunar 12/30 does not exist when the twelfth month has 29 days; the eve
    // is always the day before the following spring festival.
    const QDateTime now = m_clock();
    for (int year = now.date().year() - 1; year <= now.date().year() + 1; ++year) {
        // The eve of lunar year `year` is the day before the lunar new year of year + 1, which
        // avoids asking for a 12/30 that may not exist.
        const QDate springFestival = QDate::fromString(lunarToSolar(year + 1, 1, 1), kDateFormat);
        // Any year the calendar cannot convert ends the whole search at once with an empty result.
        if (!springFestival.isValid())
            return QString();
        const QDate eve = springFestival.addDays(-1);
        if (QDateTime(eve, QTime(0, 0)) >= now)
            return eve.toString(kDateFormat);
    }
    return QString();
}

QVariantList CountdownTemplates::groups() const
{
    QVariantList result;
    QVariantList buttons;
    QString heading;
    // Appends the buttons gathered so far under the current heading and empties them. With no
    // buttons nothing is added, which covers the first call, made while heading is still empty.
    const auto flush = [&] {
        if (!buttons.isEmpty())
            result << QVariantMap { { QStringLiteral("heading"), heading },
                { QStringLiteral("buttons"), buttons } };
        buttons.clear();
    };
    for (const Template& entry : kTemplates) {
        const QString entryHeading = QString::fromUtf8(entry.heading);
        if (entryHeading != heading) {
            flush();
            heading = entryHeading;
        }
        QString date;
        // Each date is computed afresh on every call, so the result follows the clock at the
        // moment groups() runs.
        switch (entry.kind) {
        case Kind::Fixed:
            date = fixedDate(entry.month, entry.day);
            break;
        case Kind::NthSunday:
            date = nthSunday(entry.month, entry.day);
            break;
        case Kind::Lunar:
            date = lunarDate(entry.month, entry.day);
            break;
        case Kind::LunarEve:
            date = lunarNewYearsEve();
            break;
        }
        const QString text = QString::fromUtf8(entry.text);
        // A null title falls back to the button text.
        buttons << QVariantMap {
            { QStringLiteral("text"), text },
            { QStringLiteral("title"), entry.title ? QString::fromUtf8(entry.title) : text },
            { QStringLiteral("date"), date },
        };
    }
    // The last group has no following heading change, so it is added here.
    flush();
    return result;
}

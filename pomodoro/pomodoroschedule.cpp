/*
 * Works out when a pomodoro should next start, from its execution and cycle settings and a given
 * "now". plannedStart covers a fresh start and startAfterRun covers the start after a finished
 * run. Both mark the start AtOnce when its time already lies before now, and Wait otherwise. The
 * cyclic cases share cycleTime, and the monthly and yearly cases share dayInMonth. The file also
 * clamps task durations, picks a usable task index and formats seconds as hh:mm:ss.
 */
#include "pomodoroschedule.h"

namespace {
// The day of month `day` (clamped to 1 ... 31) in that month, or the month's
// last day when the month is shorter.
QDate dayInMonth(int year, int month, int day)
{
    // The month's length bounds the day: day 31 in April gives 30, day 0 gives 1, and day 29 in
    // February of a common year gives 28.
    const int length = QDate(year, month, 1).daysInMonth();
    return QDate(year, month, qBound(1, day, length));
}

QDateTime monthlyStart(const PomodoroItem& item, const QDateTime& now, const QTime& time)
{
    const QDate today = now.date();
    const QDate day = dayInMonth(today.year(), today.month(), item.cycleDay);
    // Today always counts, even when its time has passed, so an earlier start today is returned
    // and then marked AtOnce. With cycleDay 31 on 30 April, today is returned.
    if (day == today || QDateTime(day, time) >= now)
        return QDateTime(day, time);
    // Passed this month: the same day next month, or that month's last day.
    const QDate next = today.addMonths(1);
    // addMonths keeps a valid date, e.g. from 31 January it gives a day in February, and
    // dayInMonth then picks the cycle day or that month's last day.
    return QDateTime(dayInMonth(next.year(), next.month(), item.cycleDay), time);
}

QDateTime yearlyStart(const PomodoroItem& item, const QDateTime& now, const QTime& time)
{
    const QDate today = now.date();
    // cycleMonth is 0-based and clamped, so 0 is January and 12 becomes December.
    const int month = qBound(0, item.cycleMonth, 11) + 1;
    const QDate day = dayInMonth(today.year(), month, item.cycleDay);
    if (day == today || QDateTime(day, time) >= now)
        return QDateTime(day, time);
    // Passed this year: 29 February falls on the 28th in a common year and
    // on the 29th again in a leap year.
    return QDateTime(dayInMonth(today.year() + 1, month, item.cycleDay), time);
}
} // namespace

namespace PomodoroSchedule {

QTime cycleTime(const PomodoroItem& item)
{
    const QTime time = QTime::fromString(item.cycleTime, QString::fromLatin1(PomodoroItem::kTimeFormat));
    // An unparseable cycle time falls back to 09:00.
    return time.isValid() ? time : QTime(9, 0);
}

QDateTime nextCycleDateTime(const PomodoroItem& item, const QDateTime& now)
{
    const QTime time = cycleTime(item);
    const QDate today = now.date();
    switch (item.cycleType) {
    case PomodoroItem::Daily:
        // A daily cycle is always today, even when the time has already passed.
        return QDateTime(today, time);
    case PomodoroItem::Weekly: {
        // cycleWeekDay 0 is Monday. On a Wednesday (3), a Monday cycle gives 1 - 3 = -2, then +7 =
        // 5 days ahead. The same weekday gives 0, which is today.
        const int weekDay = qBound(0, item.cycleWeekDay, 6) + 1; // Monday = 1 ... Sunday = 7
        int days = weekDay - today.dayOfWeek();
        if (days < 0)
            days += 7;
        return QDateTime(today.addDays(days), time);
    }
    case PomodoroItem::Monthly:
        return monthlyStart(item, now, time);
    case PomodoroItem::Yearly:
        return yearlyStart(item, now, time);
    default:
        // An unknown cycle type starts now.
        return now;
    }
}

QDateTime fixedStart(const PomodoroItem& item, const QDateTime& now)
{
    const QDateTime start
        = QDateTime::fromString(item.fixedDateTime, QString::fromLatin1(PomodoroItem::kDateTimeFormat));
    // An unparseable date gives now itself. Since now is not before now, plannedStart marks it
    // Wait.
    return start.isValid() ? start : now;
}

PomodoroStart plannedStart(const PomodoroItem& item, const QDateTime& now)
{
    PomodoroStart start;
    if (item.executionType == PomodoroItem::Cyclic)
        start.at = nextCycleDateTime(item, now);
    else if (item.executionType == PomodoroItem::FixedTime)
        start.at = fixedStart(item, now);
    else
        return start;
    start.kind = start.at < now ? PomodoroStart::AtOnce : PomodoroStart::Wait;
    return start;
}

PomodoroStart startAfterRun(const PomodoroItem& item, const QDateTime& runStart, const QDateTime& now)
{
    PomodoroStart start;
    if (item.executionType != PomodoroItem::Cyclic || item.cycleType < PomodoroItem::Daily
        || item.cycleType > PomodoroItem::Yearly)
        return start;
    // The next start is searched from midnight after the day the run began, so a finished run
    // never starts again the same day. A daily 09:00 run that began Monday gives Tuesday 09:00. An
    // invalid runStart falls back to now's date.
    const QDate ranOn = (runStart.isValid() ? runStart : now).date();
    start.at = nextCycleDateTime(item, QDateTime(ranOn.addDays(1), QTime(0, 0)));
    start.kind = start.at < now ? PomodoroStart::AtOnce : PomodoroStart::Wait;
    return start;
}

int taskMinutes(const PomodoroTask& task)
{
    // Durations outside kMinTaskMinutes ... kMaxTaskMinutes are clamped to the nearest bound.
    return qBound(kMinTaskMinutes, task.durations, kMaxTaskMinutes);
}

qint64 taskMilliseconds(const PomodoroTask& task)
{
    // Widened to 64 bits before multiplying, e.g. 25 minutes gives 1500000 ms.
    return qint64(taskMinutes(task)) * 60 * 1000;
}

int currentTaskIndex(const PomodoroItem& item)
{
    const int index = item.currentTaskIndex;
    // Any index outside the task list, including every index when the list is empty, gives 0.
    return index >= 0 && index < item.tasks.size() ? index : 0;
}

QString durationText(qint64 seconds)
{
    // Negative seconds show as 00:00:00. Hours do not wrap: 3725 gives "01:02:05" and 90000 gives
    // "25:00:00".
    const qint64 total = qMax<qint64>(0, seconds);
    return QStringLiteral("%1:%2:%3")
        .arg(total / 3600, 2, 10, QLatin1Char('0'))
        .arg(total / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(total % 60, 2, 10, QLatin1Char('0'));
}

} // namespace PomodoroSchedule

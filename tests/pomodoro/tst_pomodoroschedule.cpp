// When an automatic pomodoro starts, for every kind of start, through an
// injected "now"; and the bounds the window puts on stored values.
#include "pomodoroschedule.h"

#include <QTest>

namespace {
// Parses text only in the form "yyyy-MM-dd HH:mm:ss"; text in any other form gives an invalid
// QDateTime. The items' fixedDateTime uses slashes instead and is read by PomodoroSchedule, not by
// this helper.
QDateTime moment(const QString& text)
{
    return QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}
} // namespace

class TestPomodoroSchedule : public QObject
{
    Q_OBJECT

private slots:
    void plannedStart_data();
    void plannedStart();
    void startAfterRun_data();
    void startAfterRun();
    void taskMinutes_data();
    void taskMinutes();
    void currentTaskIndex_data();
    void currentTaskIndex();
    void durationText_data();
    void durationText();
};

// Each row builds one PomodoroItem and a "now", then states the start kind and moment expected. As
// the rows name them, executionType 0 is manual, 1 is cyclic and 2 is a fixed moment, and
// cycleType 0 to 3 is daily, weekly, monthly and yearly. The rows also pin how out-of-range stored
// fields are clamped.
void TestPomodoroSchedule::plannedStart_data()
{
    QTest::addColumn<int>("executionType");
    QTest::addColumn<int>("cycleType");
    QTest::addColumn<QString>("cycleTime");
    QTest::addColumn<int>("cycleDay");
    QTest::addColumn<int>("cycleWeekDay"); // 0 Monday ... 6 Sunday
    QTest::addColumn<int>("cycleMonth"); // 0 January ... 11 December
    QTest::addColumn<QString>("fixedDateTime");
    QTest::addColumn<QString>("now");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("at"); // empty: invalid

    // The kinds are kept as ints so that they fit the int column, and the test casts start.kind
    // back to int before it compares.
    const int manual = PomodoroStart::Manual;
    const int atOnce = PomodoroStart::AtOnce;
    const int wait = PomodoroStart::Wait;
    // Monday 2025-03-03.
    const QString monday = QStringLiteral("2025-03-03 ");

    QTest::newRow("manual") << 0 << 0 << "09:00:00" << 1 << 0 << 0 << "" << monday + "10:00:00" << manual
                            << "";
    // An execution type outside 0 to 2 counts as manual, even with a readable fixed moment stored
    // next to it.
    QTest::newRow("unknown execution type is manual")
        << 5 << 0 << "09:00:00" << 1 << 0 << 0 << "2025/03/03 11:00:00" << monday + "10:00:00" << manual
        << "";

    QTest::newRow("daily 09:00 at 10:00 starts at once")
        << 1 << 0 << "09:00:00" << 1 << 0 << 0 << "" << monday + "10:00:00" << atOnce << monday + "09:00:00";
    QTest::newRow("daily 09:00 at 08:00 waits")
        << 1 << 0 << "09:00:00" << 1 << 0 << 0 << "" << monday + "08:00:00" << wait << monday + "09:00:00";
    // Only a "now" strictly after the planned moment gives AtOnce. Equal to the second, 09:00:00
    // against 09:00:00, it is still Wait.
    QTest::newRow("daily at its very second waits for the next check")
        << 1 << 0 << "09:00:00" << 1 << 0 << 0 << "" << monday + "09:00:00" << wait << monday + "09:00:00";
    // A cycle time that cannot be read falls back to 09:00:00. At 08:00 that moment is still
    // ahead, so the kind is Wait.
    QTest::newRow("daily, invalid time is 09:00")
        << 1 << 0 << "25:61" << 1 << 0 << 0 << "" << monday + "08:00:00" << wait << monday + "09:00:00";
    QTest::newRow("daily, empty time is 09:00")
        << 1 << 0 << "" << 1 << 0 << 0 << "" << monday + "10:00:00" << atOnce << monday + "09:00:00";

    // Weekday 2 is Wednesday. From Monday 3 March the next Wednesday is 3 + 2 = 5 March.
    QTest::newRow("weekly Wednesday from Monday")
        << 1 << 1 << "08:30:00" << 1 << 2 << 0 << "" << monday + "10:00:00" << wait << "2025-03-05 08:30:00";
    // On Thursday 6 March this week's Wednesday has passed, so the start moves a full week on to
    // 12 March.
    QTest::newRow("weekly Wednesday from Thursday") << 1 << 1 << "08:30:00" << 1 << 2 << 0 << ""
                                                    << "2025-03-06 07:00:00" << wait << "2025-03-12 08:30:00";
    QTest::newRow("weekly Wednesday on Wednesday after its time")
        << 1 << 1 << "08:30:00" << 1 << 2 << 0 << ""
        << "2025-03-05 12:00:00" << atOnce << "2025-03-05 08:30:00";
    QTest::newRow("weekly Sunday from Monday")
        << 1 << 1 << "08:30:00" << 1 << 6 << 0 << "" << monday + "10:00:00" << wait << "2025-03-09 08:30:00";
    // Weekday 9 is clamped to 6 (Sunday), giving Sunday 9 March.
    QTest::newRow("weekly, weekday past Sunday is Sunday")
        << 1 << 1 << "08:30:00" << 1 << 9 << 0 << "" << monday + "10:00:00" << wait << "2025-03-09 08:30:00";
    // Weekday -4 is clamped to 0 (Monday). Today's 08:30 has already passed at 10:00, so the start
    // is AtOnce with that morning's moment.
    QTest::newRow("weekly, negative weekday is Monday")
        << 1 << 1 << "08:30:00" << 1 << -4 << 0 << "" << monday + "10:00:00" << atOnce << monday + "08:30:00";

    // The stored day is clamped to the length of the target month: April has 30 days.
    QTest::newRow("monthly day 31 in April is the 30th")
        << 1 << 2 << "09:00:00" << 31 << 0 << 0 << ""
        << "2025-04-15 10:00:00" << wait << "2025-04-30 09:00:00";
    QTest::newRow("monthly day 31 in February is the 28th")
        << 1 << 2 << "09:00:00" << 31 << 0 << 0 << ""
        << "2025-02-10 10:00:00" << wait << "2025-02-28 09:00:00";
    QTest::newRow("monthly day 31 in a leap February is the 29th")
        << 1 << 2 << "09:00:00" << 31 << 0 << 0 << ""
        << "2024-02-10 10:00:00" << wait << "2024-02-29 09:00:00";
    QTest::newRow("monthly day passed: next month") << 1 << 2 << "09:00:00" << 10 << 0 << 0 << ""
                                                    << "2025-04-15 10:00:00" << wait << "2025-05-10 09:00:00";
    // On 31 January day 30 has passed, so February is the target, and its 28 days clamp 30 to 28.
    QTest::newRow("monthly day 30 passed on 31 January: 28 February")
        << 1 << 2 << "09:00:00" << 30 << 0 << 0 << ""
        << "2025-01-31 10:00:00" << wait << "2025-02-28 09:00:00";
    QTest::newRow("monthly day passed in December: January")
        << 1 << 2 << "09:00:00" << 5 << 0 << 0 << ""
        << "2025-12-20 10:00:00" << wait << "2026-01-05 09:00:00";
    QTest::newRow("monthly today after its time starts at once")
        << 1 << 2 << "09:00:00" << 15 << 0 << 0 << ""
        << "2025-04-15 10:00:00" << atOnce << "2025-04-15 09:00:00";
    // Day 0 is clamped to 1. The 1st of April has passed by the 15th, so the start is 1 May.
    QTest::newRow("monthly day 0 is the 1st") << 1 << 2 << "09:00:00" << 0 << 0 << 0 << ""
                                              << "2025-04-15 10:00:00" << wait << "2025-05-01 09:00:00";
    // A day near INT_MAX is clamped to the month's last day, not wrapped.
    QTest::newRow("monthly huge day is the last day")
        << 1 << 2 << "09:00:00" << 2000000000 << 0 << 0 << ""
        << "2025-04-15 10:00:00" << wait << "2025-04-30 09:00:00";

    // Month index 2 is March. On 15 April 2025 the 31 March moment has passed, so the start moves
    // to 2026.
    QTest::newRow("yearly 31 March planned in April: next year")
        << 1 << 3 << "09:00:00" << 31 << 0 << 2 << ""
        << "2025-04-15 10:00:00" << wait << "2026-03-31 09:00:00";
    QTest::newRow("yearly later this year") << 1 << 3 << "09:00:00" << 1 << 0 << 9 << ""
                                            << "2025-04-15 10:00:00" << wait << "2025-10-01 09:00:00";
    QTest::newRow("yearly 29 February in a common year is the 28th")
        << 1 << 3 << "09:00:00" << 29 << 0 << 1 << ""
        << "2025-01-10 10:00:00" << wait << "2025-02-28 09:00:00";
    // In 2027 the day would be clamped to the 28th, which has passed by 1 March. 2028 is a leap
    // year, so the day stays 29.
    QTest::newRow("yearly 29 February passed in a common year: the leap day")
        << 1 << 3 << "09:00:00" << 29 << 0 << 1 << ""
        << "2027-03-01 10:00:00" << wait << "2028-02-29 09:00:00";
    // The leap day of 2024 has passed. 2025 is a common year, so 29 is clamped to 28.
    QTest::newRow("yearly 29 February passed in a leap year: the 28th")
        << 1 << 3 << "09:00:00" << 29 << 0 << 1 << ""
        << "2024-03-01 10:00:00" << wait << "2025-02-28 09:00:00";
    QTest::newRow("yearly today after its time starts at once")
        << 1 << 3 << "09:00:00" << 15 << 0 << 3 << ""
        << "2025-04-15 10:00:00" << atOnce << "2025-04-15 09:00:00";
    // Month 40 is clamped to 11 (December).
    QTest::newRow("yearly month past December is December")
        << 1 << 3 << "09:00:00" << 24 << 0 << 40 << ""
        << "2025-04-15 10:00:00" << wait << "2025-12-24 09:00:00";
    // Month -3 is clamped to 0 (January). 2 January 2025 is behind 15 April, so the start is 2026.
    QTest::newRow("yearly negative month is January")
        << 1 << 3 << "09:00:00" << 2 << 0 << -3 << ""
        << "2025-04-15 10:00:00" << wait << "2026-01-02 09:00:00";

    // An unknown cycle type plans no later moment: the start is "now", with kind Wait rather than
    // AtOnce.
    QTest::newRow("unknown cycle type: now")
        << 1 << 7 << "09:00:00" << 1 << 0 << 0 << "" << monday + "10:00:00" << wait << monday + "10:00:00";

    // A fixed moment in the past starts at once, and the start keeps that past moment rather than
    // "now".
    QTest::newRow("fixed moment past") << 2 << 0 << "09:00:00" << 1 << 0 << 0 << "2025/03/01 18:30:00"
                                       << monday + "10:00:00" << atOnce << "2025-03-01 18:30:00";
    QTest::newRow("fixed moment future") << 2 << 0 << "09:00:00" << 1 << 0 << 0 << "2025/03/03 18:30:00"
                                         << monday + "10:00:00" << wait << "2025-03-03 18:30:00";
    // A fixed moment that cannot be parsed falls back to "now" with kind Wait.
    QTest::newRow("fixed moment invalid: now") << 2 << 0 << "09:00:00" << 1 << 0 << 0 << "tomorrow"
                                               << monday + "10:00:00" << wait << monday + "10:00:00";
}

// Copies each column into a fresh PomodoroItem and asks plannedStart for the given "now". Manual
// rows expect an invalid moment.
void TestPomodoroSchedule::plannedStart()
{
    QFETCH(int, executionType);
    QFETCH(int, cycleType);
    QFETCH(QString, cycleTime);
    QFETCH(int, cycleDay);
    QFETCH(int, cycleWeekDay);
    QFETCH(int, cycleMonth);
    QFETCH(QString, fixedDateTime);
    QFETCH(QString, now);
    QFETCH(int, kind);
    QFETCH(QString, at);

    PomodoroItem item;
    item.executionType = executionType;
    item.cycleType = cycleType;
    item.cycleTime = cycleTime;
    item.cycleDay = cycleDay;
    item.cycleWeekDay = cycleWeekDay;
    item.cycleMonth = cycleMonth;
    item.fixedDateTime = fixedDateTime;

    const PomodoroStart start = PomodoroSchedule::plannedStart(item, moment(now));
    QCOMPARE(int(start.kind), kind);
    QCOMPARE(start.at, at.isEmpty() ? QDateTime() : moment(at));
}

// The same item fields as plannedStart, plus the moment the finished run started. cycleTime is
// fixed at 09:00:00 and fixedDateTime at a readable moment in the test body, so only the fields
// named here vary.
void TestPomodoroSchedule::startAfterRun_data()
{
    QTest::addColumn<int>("executionType");
    QTest::addColumn<int>("cycleType");
    QTest::addColumn<int>("cycleDay");
    QTest::addColumn<int>("cycleWeekDay"); // 0 Monday ... 6 Sunday
    QTest::addColumn<int>("cycleMonth"); // 0 January ... 11 December
    QTest::addColumn<QString>("runStart"); // empty: invalid
    QTest::addColumn<QString>("now");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("at"); // empty: invalid

    const int manual = PomodoroStart::Manual;
    const int atOnce = PomodoroStart::AtOnce;
    const int wait = PomodoroStart::Wait;
    // Monday 2025-03-03; every cycle starts at 09:00.

    QTest::newRow("manual stays by hand") << 0 << 0 << 1 << 0 << 0 << "2025-03-03 09:00:00"
                                          << "2025-03-03 09:25:00" << manual << "";
    // A fixed moment has run once, so after the run the start is by hand, even though its stored
    // moment is readable.
    QTest::newRow("fixed moment is one-shot") << 2 << 0 << 1 << 0 << 0 << "2025-03-03 09:00:00"
                                              << "2025-03-03 09:25:00" << manual << "";
    QTest::newRow("unknown cycle type is not planned again") << 1 << 7 << 1 << 0 << 0 << "2025-03-03 09:00:00"
                                                             << "2025-03-03 09:25:00" << manual << "";

    // plannedStart at 09:25 would give AtOnce for today's 09:00. After a run the period that held
    // the run counts as used, so the start is the next day.
    QTest::newRow("daily: tomorrow, not again today")
        << 1 << 0 << 1 << 0 << 0 << "2025-03-03 09:00:00"
        << "2025-03-03 09:25:00" << wait << "2025-03-04 09:00:00";
    // The next period is counted from the run's start (the 3rd), not from "now" (the 4th). This
    // gives the 4th at 09:00, not the 5th.
    QTest::newRow("daily started late, ends after midnight: that day")
        << 1 << 0 << 1 << 0 << 0 << "2025-03-03 23:50:00"
        << "2025-03-04 00:15:00" << wait << "2025-03-04 09:00:00";
    // A run begun by hand at 08:00, before the day's 09:00, still uses up that day.
    QTest::newRow("daily started by hand before its time: tomorrow")
        << 1 << 0 << 1 << 0 << 0 << "2025-03-03 08:00:00"
        << "2025-03-03 08:25:00" << wait << "2025-03-04 09:00:00";
    // The next period after the run's start is the 4th at 09:00. It has already passed when the
    // run ends on the 5th, so the kind is AtOnce with that missed moment.
    QTest::newRow("daily run longer than a day: at once")
        << 1 << 0 << 1 << 0 << 0 << "2025-03-03 09:00:00"
        << "2025-03-05 09:00:00" << atOnce << "2025-03-04 09:00:00";
    // Without a run start the period is counted from "now": the 3rd, so the next start is the 4th.
    QTest::newRow("daily, no run start: the day after now")
        << 1 << 0 << 1 << 0 << 0 << ""
        << "2025-03-03 09:25:00" << wait << "2025-03-04 09:00:00";
    QTest::newRow("daily across the year's end") << 1 << 0 << 1 << 0 << 0 << "2025-12-31 09:00:00"
                                                 << "2025-12-31 09:25:00" << wait << "2026-01-01 09:00:00";

    QTest::newRow("weekly Monday run on Monday: next Monday")
        << 1 << 1 << 1 << 0 << 0 << "2025-03-03 09:00:00"
        << "2025-03-03 09:25:00" << wait << "2025-03-10 09:00:00";
    // Weekday 1 is Tuesday. The run on Monday 3 March was not in a Tuesday period, so the next
    // Tuesday, the 4th, follows.
    QTest::newRow("weekly Tuesday run on Monday by hand: tomorrow")
        << 1 << 1 << 1 << 1 << 0 << "2025-03-03 09:00:00"
        << "2025-03-03 09:25:00" << wait << "2025-03-04 09:00:00";

    QTest::newRow("monthly 15th run on the 15th: next month")
        << 1 << 2 << 15 << 0 << 0 << "2025-04-15 09:00:00"
        << "2025-04-15 09:25:00" << wait << "2025-05-15 09:00:00";
    // The 31st is clamped to 30 in April. May has 31 days, so the next start goes back to the
    // 31st.
    QTest::newRow("monthly 31st run on 30 April: 31 May")
        << 1 << 2 << 31 << 0 << 0 << "2025-04-30 09:00:00"
        << "2025-04-30 09:25:00" << wait << "2025-05-31 09:00:00";
    // The next month, February 2025, clamps 31 to 28.
    QTest::newRow("monthly 31st run on 31 January: 28 February")
        << 1 << 2 << 31 << 0 << 0 << "2025-01-31 09:00:00"
        << "2025-01-31 09:25:00" << wait << "2025-02-28 09:00:00";
    QTest::newRow("monthly in December: January") << 1 << 2 << 5 << 0 << 0 << "2025-12-05 09:00:00"
                                                  << "2025-12-05 09:25:00" << wait << "2026-01-05 09:00:00";

    QTest::newRow("yearly run on its day: next year")
        << 1 << 3 << 15 << 0 << 3 << "2025-04-15 09:00:00"
        << "2025-04-15 09:25:00" << wait << "2026-04-15 09:00:00";
    // In 2027 the 29th is clamped to the 28th, which is the run's day. 2028 is a leap year, so the
    // next start is 29 February.
    QTest::newRow("yearly 29 February run on the 28th: the leap day")
        << 1 << 3 << 29 << 0 << 1 << "2027-02-28 09:00:00"
        << "2027-02-28 09:25:00" << wait << "2028-02-29 09:00:00";
    QTest::newRow("yearly 29 February run on the leap day: the 28th")
        << 1 << 3 << 29 << 0 << 1 << "2028-02-29 09:00:00"
        << "2028-02-29 09:25:00" << wait << "2029-02-28 09:00:00";
}

void TestPomodoroSchedule::startAfterRun()
{
    QFETCH(int, executionType);
    QFETCH(int, cycleType);
    QFETCH(int, cycleDay);
    QFETCH(int, cycleWeekDay);
    QFETCH(int, cycleMonth);
    QFETCH(QString, runStart);
    QFETCH(QString, now);
    QFETCH(int, kind);
    QFETCH(QString, at);

    PomodoroItem item;
    item.executionType = executionType;
    item.cycleType = cycleType;
    item.cycleTime = QStringLiteral("09:00:00");
    item.cycleDay = cycleDay;
    item.cycleWeekDay = cycleWeekDay;
    item.cycleMonth = cycleMonth;
    item.fixedDateTime = QStringLiteral("2025/03/03 09:00:00");

    // An empty runStart is passed as a default-built, invalid QDateTime, which is the "no run
    // start" case.
    const PomodoroStart start = PomodoroSchedule::startAfterRun(
        item, runStart.isEmpty() ? QDateTime() : moment(runStart), moment(now));
    QCOMPARE(int(start.kind), kind);
    QCOMPARE(start.at, at.isEmpty() ? QDateTime() : moment(at));
}

// Stored task lengths in minutes are bounded below by 1 and above by kMaxTaskMinutes.
void TestPomodoroSchedule::taskMinutes_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("minutes");
    QTest::newRow("usual") << 25 << 25;
    QTest::newRow("zero is one minute") << 0 << 1;
    QTest::newRow("negative is one minute") << -30 << 1;
    QTest::newRow("a day and more keeps its length") << 1500 << 1500;
    // INT_MAX is cut down to kMaxTaskMinutes. That bound times 60000 must still fit the qint64
    // that taskMilliseconds returns.
    QTest::newRow("huge is bounded") << 2147483647 << PomodoroSchedule::kMaxTaskMinutes;
}

void TestPomodoroSchedule::taskMinutes()
{
    QFETCH(int, stored);
    QFETCH(int, minutes);
    PomodoroTask task;
    task.durations = stored;
    QCOMPARE(PomodoroSchedule::taskMinutes(task), minutes);
    // The expected milliseconds are computed in qint64. For example 1500 minutes gives 90,000,000
    // ms, which would wrap if computed as minutes * 60000 in a 32-bit int only for much larger
    // bounds.
    QCOMPARE(PomodoroSchedule::taskMilliseconds(task), qint64(minutes) * 60000);
}

// A stored index outside 0 to count - 1 reads as 0. With no tasks the result is also 0.
void TestPomodoroSchedule::currentTaskIndex_data()
{
    QTest::addColumn<int>("taskCount");
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("index");
    QTest::newRow("inside") << 3 << 2 << 2;
    QTest::newRow("past the end") << 3 << 3 << 0;
    QTest::newRow("negative") << 3 << -1 << 0;
    QTest::newRow("no tasks") << 0 << 0 << 0;
}

void TestPomodoroSchedule::currentTaskIndex()
{
    QFETCH(int, taskCount);
    QFETCH(int, stored);
    QFETCH(int, index);
    PomodoroItem item;
    // The tasks are default-built: only their count matters to the index bound.
    for (int i = 0; i < taskCount; ++i)
        item.tasks.append(PomodoroTask());
    item.currentTaskIndex = stored;
    QCOMPARE(PomodoroSchedule::currentTaskIndex(item), index);
}

// Hours are not wrapped at 24. 90000 s is 25 h, and 604800 s is 168 h. A negative input reads as
// zero.
void TestPomodoroSchedule::durationText_data()
{
    QTest::addColumn<qint64>("seconds");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << qint64(0) << "00:00:00";
    QTest::newRow("25 minutes") << qint64(1500) << "00:25:00";
    QTest::newRow("just under a day") << qint64(86399) << "23:59:59";
    QTest::newRow("25 hours keep their hours") << qint64(90000) << "25:00:00";
    QTest::newRow("a week") << qint64(7 * 86400) << "168:00:00";
    QTest::newRow("negative is zero") << qint64(-5) << "00:00:00";
}

void TestPomodoroSchedule::durationText()
{
    QFETCH(qint64, seconds);
    QFETCH(QString, text);
    QCOMPARE(PomodoroSchedule::durationText(seconds), text);
}

QTEST_GUILESS_MAIN(TestPomodoroSchedule)
#include "tst_pomodoroschedule.moc"

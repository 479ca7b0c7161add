// The countdown window's arithmetic, without a window: instants, the shown
// values per state and unit, intervals, working-day ranges and far timers.
#include "countdowntime.h"
#include "deadlinetimer.h"
#include "windowfixture.h"

#include <QSignalSpy>
#include <QTest>

// Lets CountDownItem be a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(CountDownItem)

namespace {

using windows::at;

// Two days, three hours, four minutes and five seconds before the target.
const QDateTime kNow = windows::monday();

// Builds record "u1" with the given display-mode codes. By default these are "0" (days) and "4"
// (hours, minutes, seconds), whose target is 2025/01/08 13:04:05 in the rows below.
CountDownItem sample(const QStringList& modes = {QStringLiteral("0"), QStringLiteral("4")})
{
    return windows::record(QStringLiteral("u1"), modes);
}

// startTimeType 2 is the manual start used in the "manual" rows. A started item is stamped
// 2025/01/05 00:00:00 and a paused one 2025/01/06 09:00:00. When the flag is off, the stamp is
// left empty.
CountDownItem manual(bool started, bool paused)
{
    CountDownItem item = sample();
    item.startTimeType = 2;
    item.isStarted = started;
    item.startDateTime = started ? QStringLiteral("2025/01/05 00:00:00") : QString();
    item.isPaused = paused;
    item.pauseDateTime = paused ? QStringLiteral("2025/01/06 09:00:00") : QString();
    return item;
}

// timerType 1 turns the item into a count-up; every "count-up" row goes through here.
CountDownItem countingUp(CountDownItem item)
{
    item.timerType = 1;
    return item;
}

// Computes begin and target the same way the view needs them. The target comes from the item's own
// date and time point.
CountDownInstants instantsOf(const CountDownItem& item, const QDateTime& now)
{
    CountDownInstants instants;
    instants.begin = CountDownTime::begin(item, now);
    instants.target = CountDownTime::target(item, item.date, item.timePoint, now);
    return instants;
}

} // namespace

class TestCountDownTime : public QObject
{
    Q_OBJECT

private slots:
    void unitsOfOneCount();
    void states_data();
    void states();
    void summaryLine();
    void targets_data();
    void targets();
    void recomputeInterval_data();
    void recomputeInterval();
    void advanceNotice_data();
    void advanceNotice();
    void workdayRange_data();
    void workdayRange();
    void weekendCounts_data();
    void weekendCounts();
    void deadlineFarAhead();
    void deadlineStopsAndRestarts();
};

void TestCountDownTime::unitsOfOneCount()
{
    const CountDownItem item = sample({"0", "1", "2", "3", "4", "5", "6", "9", "x"});
    // Passing -1 for both day counts means they are not yet known, so the workday and non-workday
    // cards read "-".
    const CountDownView view = CountDownTime::view(item, instantsOf(item, kNow), kNow, -1, -1);
    QVERIFY(view.valid);
    // 2 days 03:04:05 is 2 × 86400 + 3 × 3600 + 4 × 60 + 5 = 183845 seconds. Whole minutes come to
    // 183845 / 60 = 3064.
    QCOMPARE(view.shown, qint64(183845));
    QCOMPARE(view.cardValues,
             (QStringList{"2", "0", "-", "-", "03:04:05", "3064", "183845", "-", "-"}));
    // With the counts supplied as 2 and 1, cards 2 and 3 show them in place of "-".
    const CountDownView known = CountDownTime::view(item, instantsOf(item, kNow), kNow, 2, 1);
    QCOMPARE(known.cardValues.mid(2, 2), (QStringList{"2", "1"}));

    QStringList names;
    for (const QString& code : item.displayModes)
        names << CountDownTime::unitName(code);
    // Codes "0" through "6" have names. Any other code, such as "9" or "x", is named "?".
    QCOMPARE(names, (QStringList{"天", "周", "工作日", "非工作日", "时分秒", "分钟", "秒", "?", "?"}));
}

void TestCountDownTime::states_data()
{
    QTest::addColumn<CountDownItem>("item");
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QStringList>("cards");
    QTest::addColumn<bool>("endReached");

    // kNow is 2025/01/06 10:00:00, 2 days 03:04:05 before this target. The begin time is
    // 2025/01/01 00:00:00, 5 days 10:00:00 earlier, as the count-up cards show.
    const QString target = QStringLiteral("2025年01月08日 13:04:05（星期三）");
    const QDateTime later = at("2025/01/09 00:00:00");
    QTest::newRow("running count-down")
        << sample() << kNow << int(CountDownView::Running) << "历时5天,距离 " + target + " 剩余"
        << QStringList{"2", "03:04:05"} << false;
    QTest::newRow("running count-up")
        << countingUp(sample()) << kNow << int(CountDownView::Running)
        << "从 2025年01月01日 00:00:00 开始，距离 " + target + " 剩余2天，历时" << QStringList{"5", "10:00:00"}
        << false;
    // At 2025/01/09 00:00 the target is past: the count-down cards stop at zero and endReached is
    // set. The elapsed part of the status reaches 8 days.
    QTest::newRow("ended count-down shows zeros")
        << sample() << later << int(CountDownView::Running) << "历时8天,距离 " + target + " 剩余"
        << QStringList{"0", "00:00:00"} << true;
    // A count-up past the target freezes at begin-to-target, 7 days 13:04:05, and does not report
    // endReached.
    QTest::newRow("ended count-up stops at the target")
        << countingUp(sample()) << later << int(CountDownView::Running)
        << "从 2025年01月01日 00:00:00 开始，距离 " + target + " 剩余0天，历时" << QStringList{"7", "13:04:05"}
        << false;
    // Without the clock unit the target is midnight of 2025/01/08. That is 1 day 14 hours from
    // kNow, so the day card shows "1" and the status omits the time.
    QTest::newRow("day unit only")
        << sample({"0"}) << kNow << int(CountDownView::Running)
        << QStringLiteral("历时5天,距离 2025年01月08日（星期三） 剩余") << QStringList{"1"} << false;
    QTest::newRow("manual, not started")
        << manual(false, false) << kNow << int(CountDownView::NotStarted)
        << QStringLiteral("倒计时未开始，请点击下方 开始 按钮启动") << QStringList{"-", "-"} << false;
    QTest::newRow("manual, not started, count-up")
        << countingUp(manual(false, false)) << kNow << int(CountDownView::NotStarted)
        << QStringLiteral("正计时未开始，请点击下方 开始 按钮启动") << QStringList{"-", "-"} << false;
    // The pause at 2025/01/06 09:00 is 2 days 04:04:05 before the target. That value is shown
    // whatever "now" is.
    QTest::newRow("paused count-down is frozen at the pause")
        << manual(true, true) << kNow << int(CountDownView::Paused)
        << QStringLiteral("倒计时已暂停，点击 恢复 按钮继续") << QStringList{"2", "04:04:05"} << false;
    QTest::newRow("paused count-up")
        << countingUp(manual(true, true)) << later << int(CountDownView::Paused)
        << QStringLiteral("从 2025年01月05日 00:00:00 开始的正计时已暂停，点击 恢复 按钮继续")
        << QStringList{"3", "13:04:05"} << false;
    // Manual start 2025/01/05 00:00 to kNow is 1 day 10 hours, so the status reads 1 day elapsed.
    QTest::newRow("manual, running")
        << manual(true, false) << kNow << int(CountDownView::Running) << "历时1天,距离 " + target + " 剩余"
        << QStringList{"2", "03:04:05"} << false;

    // With a custom start that has not been reached, the cards count toward the start instead of
    // the target. 2025/01/07 11:00 is 1 day 01:00:00 after kNow. The workday card "2" shows "-"
    // because the counts are passed as -1.
    CountDownItem waiting = sample({"0", "2", "4"});
    waiting.startTimeType = 1;
    waiting.customStartDate = QStringLiteral("2025/01/07 11:00:00");
    waiting.isStarted = false;
    waiting.startDateTime.clear();
    QTest::newRow("waiting for a custom start")
        << waiting << kNow << int(CountDownView::Waiting)
        << QStringLiteral("距离开始时间 2025年01月07日 11:00:00 剩余") << QStringList{"1", "-", "01:00:00"}
        << false;
    // Once the custom start is past, elapsed time counts from it: 2025/01/07 11:00 to 2025/01/08
    // 13:00 is 1 day, and 4 minutes 5 seconds remain to the target.
    QTest::newRow("custom start passed")
        << waiting << at("2025/01/08 13:00:00") << int(CountDownView::Running)
        << "历时1天,距离 " + target + " 剩余" << QStringList{"0", "-", "00:04:05"} << false;
}

void TestCountDownTime::states()
{
    QFETCH(CountDownItem, item);
    QFETCH(QDateTime, now);
    const CountDownView view = CountDownTime::view(item, instantsOf(item, now), now, -1, -1);
    QVERIFY(view.valid);
    QTEST(int(view.state), "state");
    QTEST(view.status, "status");
    QTEST(view.cardValues, "cards");
    QTEST(view.endReached, "endReached");
}

void TestCountDownTime::summaryLine()
{
    const CountDownItem down = sample({"0", "1", "2", "3", "4", "5", "6", "9"});
    // A workday count of -1 reads "计算中..." in the summary. A known non-workday count of 3 reads
    // "3个非工作日".
    QCOMPARE(CountDownTime::view(down, instantsOf(down, kNow), kNow, -1, 3).summary,
             QStringLiteral("2天 0周 计算中... 3个非工作日 03时04分05秒 3064分钟 183845秒 2"));

    // Counting up past the target the day piece stops there, the clock goes on.
    const CountDownItem up = countingUp(sample({"0", "4"}));
    const QDateTime later = at("2025/01/09 00:00:00");
    QCOMPARE(CountDownTime::view(up, instantsOf(up, later), later, -1, -1).summary,
             QStringLiteral("历时7天 历时00时00分00秒"));

    // An unreadable pause stamp leaves the cards unknown (cardsKnown false) but does not change
    // the status line.
    CountDownItem paused = manual(true, true);
    const CountDownView view = CountDownTime::view(paused, instantsOf(paused, kNow), kNow, -1, -1);
    paused.pauseDateTime = QStringLiteral("soon");
    const CountDownView unreadable = CountDownTime::view(paused, instantsOf(paused, kNow), kNow, -1, -1);
    QVERIFY(view.cardsKnown);
    QVERIFY(!unreadable.cardsKnown);
    QCOMPARE(unreadable.status, view.status);
}

void TestCountDownTime::targets_data()
{
    QTest::addColumn<CountDownItem>("item");
    QTest::addColumn<QDateTime>("target");

    // Date-only modes put the target at midnight; the clock unit adds the time point 13:04:05.
    const QDateTime dateAndTime = at("2025/01/08 13:04:05");
    const QDateTime midnight = at("2025/01/08 00:00:00");
    QTest::newRow("date only") << sample({"0"}) << midnight;
    QTest::newRow("with the clock unit") << sample() << dateAndTime;
    CountDownItem custom = sample({"0"});
    custom.startTimeType = 1;
    custom.customStartDate = QStringLiteral("2025/01/02");
    QTest::newRow("custom start uses the time of day") << custom << dateAndTime;

    // With endTimeType 1 and a positive duration, the end is start plus duration. Before a manual
    // start, "now" stands in for the start.
    CountDownItem duration = manual(false, false);
    duration.endTimeType = 1;
    duration.durationSeconds = 3600;
    QTest::newRow("duration, not started: from now") << duration << kNow.addSecs(3600);
    duration.isStarted = true;
    duration.startDateTime = QStringLiteral("2025/01/06 09:30:00");
    QTest::newRow("duration, started") << duration << at("2025/01/06 10:30:00");
    // A zero or negative duration falls back to the stored date and time point.
    duration.durationSeconds = 0;
    QTest::newRow("no duration: the stored end") << duration << dateAndTime;
    duration.durationSeconds = -5;
    QTest::newRow("negative duration: the stored end") << duration << dateAndTime;
    // A duration too large to add is capped at kMaxDurationSeconds after the start.
    duration.durationSeconds = std::numeric_limits<qint64>::max();
    QTest::newRow("huge duration is cut")
        << duration << at("2025/01/06 09:30:00").addSecs(CountDownTime::kMaxDurationSeconds);

    // The clock unit with an empty time point, or a date that does not parse, gives an invalid
    // target. targets() then checks that the view is marked invalid.
    CountDownItem noTime = sample();
    noTime.timePoint.clear();
    QTest::newRow("clock unit without a time point") << noTime << QDateTime();
    CountDownItem badDate = sample({"0"});
    badDate.date = QStringLiteral("2025-13-45");
    QTest::newRow("unparsable date") << badDate << QDateTime();
}

void TestCountDownTime::targets()
{
    QFETCH(CountDownItem, item);
    QFETCH(QDateTime, target);
    const QDateTime computed = CountDownTime::target(item, item.date, item.timePoint, kNow);
    QCOMPARE(computed, target);
    if (!target.isValid())
        QVERIFY(!CountDownTime::view(item, instantsOf(item, kNow), kNow, -1, -1).valid);
}

void TestCountDownTime::recomputeInterval_data()
{
    QTest::addColumn<QStringList>("modes");
    QTest::addColumn<int>("startTimeType");
    QTest::addColumn<int>("interval");

    // Days alone refresh every 300000 ms, five minutes. Any seconds-level unit refreshes every
    // second, and minutes without seconds refresh every minute. A custom or manual start refreshes
    // every second whatever the units.
    QTest::newRow("days") << QStringList{"0"} << 0 << 300000;
    QTest::newRow("days and clock") << QStringList{"0", "4"} << 0 << 1000;
    QTest::newRow("minutes and seconds alone") << QStringList{"5", "6"} << 0 << 1000;
    QTest::newRow("seconds alone") << QStringList{"6"} << 0 << 1000;
    QTest::newRow("minutes alone") << QStringList{"5"} << 0 << 60000;
    QTest::newRow("days and minutes") << QStringList{"0", "5"} << 0 << 60000;
    QTest::newRow("custom start") << QStringList{"0"} << 1 << 1000;
    QTest::newRow("manual") << QStringList{"0"} << 2 << 1000;
}

void TestCountDownTime::recomputeInterval()
{
    QFETCH(QStringList, modes);
    QFETCH(int, startTimeType);
    CountDownItem item = sample(modes);
    item.startTimeType = startTimeType;
    QTEST(CountDownTime::recomputeInterval(item), "interval");
}

void TestCountDownTime::advanceNotice_data()
{
    QTest::addColumn<CountDownItem>("item");
    QTest::addColumn<QDateTime>("noticeAt");

    CountDownItem item = sample();
    QTest::newRow("none") << item << QDateTime();
    // Ten minutes before 13:04:05 is 12:54:05. With advanceMinutes at 0 there is no notice
    // (invalid time).
    item.advanceMinutes = 10;
    QTest::newRow("ten minutes") << item << at("2025/01/08 12:54:05");
    // A manual item that is not started or is paused gets no notice time; a running one gets the
    // same notice as an automatic one.
    CountDownItem notStarted = manual(false, false);
    notStarted.advanceMinutes = 10;
    QTest::newRow("manual, not started") << notStarted << QDateTime();
    CountDownItem paused = manual(true, true);
    paused.advanceMinutes = 10;
    QTest::newRow("manual, paused") << paused << QDateTime();
    CountDownItem running = manual(true, false);
    running.advanceMinutes = 10;
    QTest::newRow("manual, running") << running << at("2025/01/08 12:54:05");
}

void TestCountDownTime::advanceNotice()
{
    QFETCH(CountDownItem, item);
    QTEST(CountDownTime::advanceNoticeAt(item, instantsOf(item, kNow).target), "noticeAt");
}

void TestCountDownTime::workdayRange_data()
{
    QTest::addColumn<CountDownItem>("item");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");

    // A count-down counts from today to the target date. A count-up counts from begin to today, or
    // from the manual start to the pause date when paused.
    QTest::newRow("count-down: today to the target") << sample() << "2025/01/06" << "2025/01/08";
    QTest::newRow("count-up: begin to today") << countingUp(sample()) << "2025/01/01" << "2025/01/06";
    QTest::newRow("count-up, paused: start to the pause")
        << countingUp(manual(true, true)) << "2025/01/05" << "2025/01/06";
}

void TestCountDownTime::workdayRange()
{
    QFETCH(CountDownItem, item);
    const auto range = CountDownTime::workdayRange(item, instantsOf(item, kNow), kNow);
    QTEST(range.first, "start");
    QTEST(range.second, "end");
}

void TestCountDownTime::weekendCounts_data()
{
    QTest::addColumn<QDate>("start");
    QTest::addColumn<QDate>("end");
    QTest::addColumn<int>("workdays");
    QTest::addColumn<int>("nonWorkdays");

    // Ranges count both end days. Weekends are the only non-working days here; no holidays are
    // consulted.
    QTest::newRow("Monday to Sunday") << QDate(2025, 1, 6) << QDate(2025, 1, 12) << 5 << 2;
    QTest::newRow("one Saturday") << QDate(2025, 1, 11) << QDate(2025, 1, 11) << 0 << 1;
    QTest::newRow("Friday to Tuesday") << QDate(2025, 1, 10) << QDate(2025, 1, 14) << 3 << 2;
    // Monday 6 to Monday 20 January is 15 days: 11 weekdays and 4 weekend days.
    QTest::newRow("two weeks and a day") << QDate(2025, 1, 6) << QDate(2025, 1, 20) << 11 << 4;
    QTest::newRow("end before start") << QDate(2025, 1, 10) << QDate(2025, 1, 8) << 0 << -1;
    // 400 Gregorian years are 146097 days, exactly 20871 weeks. Starting on a Monday, that gives
    // 20871 × 5 = 104355 weekdays and 20871 × 2 = 41742 weekend days.
    QTest::newRow("four centuries") << QDate(2000, 1, 3) << QDate(2400, 1, 2) << 104355 << 41742;
}

void TestCountDownTime::weekendCounts()
{
    QFETCH(QDate, start);
    QFETCH(QDate, end);
    const WorkdayCounts counts = CountDownTime::weekendCounts(start, end);
    QTEST(counts.workdays, "workdays");
    QTEST(counts.nonWorkdays, "nonWorkdays");
}

void TestCountDownTime::deadlineFarAhead()
{
    QDateTime now = kNow;
    // The timer reads time through the lambda, which captures now by reference, so assigning now
    // moves the timer's clock.
    DeadlineTimer timer([&now] { return now; });
    QSignalSpy fired(&timer, &DeadlineTimer::timeout);
    const QDateTime deadline = kNow.addDays(40); // beyond a framework timer's range

    timer.start(deadline);
    QVERIFY(timer.isActive());
    // A far deadline is approached in steps of at most kMaxStepMs.
    QCOMPARE(timer.stepInterval(), DeadlineTimer::kMaxStepMs);

    now = deadline.addSecs(-90);
    timer.check(); // a step ends early: wait on
    QVERIFY(fired.isEmpty());
    // With 90 seconds left, the next step is cut to the remaining 90000 ms.
    QCOMPARE(timer.stepInterval(), 90000);

    now = deadline;
    timer.check();
    QCOMPARE(fired.size(), 1);
    // After firing once the timer is inactive, so a further check emits nothing.
    QVERIFY(!timer.isActive());
    timer.check();
    QCOMPARE(fired.size(), 1);
}

void TestCountDownTime::deadlineStopsAndRestarts()
{
    QDateTime now = kNow;
    DeadlineTimer timer([&now] { return now; });
    QSignalSpy fired(&timer, &DeadlineTimer::timeout);
    // stop() discards the deadline, so a later check past it emits nothing.
    timer.start(kNow.addMSecs(20));
    timer.stop();
    now = kNow.addDays(1);
    timer.check();
    QVERIFY(fired.isEmpty());

    // An invalid deadline does not start the timer.
    timer.start(QDateTime());
    QVERIFY(!timer.isActive());
    timer.start(now.addMSecs(-1)); // already due: fires from the event loop
    // A deadline already past is not emitted inside start(); the spy has to wait on the event loop
    // for it.
    QVERIFY(fired.wait(1000));
    QCOMPARE(fired.size(), 1);
}

QTEST_GUILESS_MAIN(TestCountDownTime)
#include "tst_countdowntime.moc"

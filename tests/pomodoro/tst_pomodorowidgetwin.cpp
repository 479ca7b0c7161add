// The pomodoro desktop window's timer, driven by a clock the test moves:
// notices, pause and resume, the next task and rounds, the automatic start,
// the task menu and what a bad record or a changing task list does to it.
#include "countdowncard.h"
#include "customwidgetdialog.h"
#include "deadlinetimer.h"
#include "pomodorowindowfixture.h"
#include "screenareas.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace pomodorowindows;

// Each test builds a Fixture, adds a record through Options with f.add and makes its window with
// f.build. The window is then driven by moving f.now with f.advance and calling the window's tick
// or checkScheduledStart by hand, so no real time passes.
class TestPomodoroWidgetWin : public QObject
{
    Q_OBJECT

private slots:
    void notices_data();
    void notices();
    void pauseAndResumeMoveTheEnd();
    void lastTaskEndsARound();
    void endWithoutAutoStartStops();
    void tickDoesNotDrift();
    void waitsForItsScheduledStart_data();
    void waitsForItsScheduledStart();
    void endedRunWaitsForTheNextPeriod_data();
    void endedRunWaitsForTheNextPeriod();
    void hiddenWindowKeepsCounting();
    void taskMenuChoosesATask();
    void directionToggleIsSaved();
    void badRecords_data();
    void badRecords();
    void taskListChangesWhileRunning();
    void recordDeletedWhileCounting();
    void grownWindowStaysOnItsScreen_data();
    void grownWindowStaysOnItsScreen();

private:
    // Moves the clock in steps of `step` ms, ticking after each, up to `total`.
    static void run(Fixture& f, PomodoroWidgetWin* win, qint64 total, qint64 step = 500)
    {
        // The last step is cut to what is left. For example, total 1000 with step 737 advances 737
        // then 263, so the clock ends on exactly total.
        for (qint64 done = 0; done < total;) {
            const qint64 ms = qMin(step, total - done);
            f.advance(ms);
            done += ms;
            win->tick();
        }
    }
    // Reads the value and the unit text of the card at index `card` in the window's card list.
    static QString value(PomodoroWidgetWin* win, int card) { return win->cards().at(card)->value(); }
    static QString caption(PomodoroWidgetWin* win, int card) { return win->cards().at(card)->unit(); }
};

// With five minutes of advance the notice comes at 20 minutes into the 25-minute task. With zero
// it comes at the end, 25 minutes in.
void TestPomodoroWidgetWin::notices_data()
{
    QTest::addColumn<int>("advance");
    QTest::addColumn<int>("noticeAfterSeconds");
    QTest::addColumn<QString>("message");
    QTest::newRow("five minutes ahead") << 5 << 20 * 60 << QStringLiteral("【专注】任务将在 5 分钟后结束");
    QTest::newRow("at the end") << 0 << 25 * 60 << QStringLiteral("【专注】任务结束");
}

void TestPomodoroWidgetWin::notices()
{
    QFETCH(int, advance);
    QFETCH(int, noticeAfterSeconds);
    QFETCH(QString, message);
    Fixture f;
    Options o;
    o.advanceMinutes = advance;
    o.autoStartNext = false;
    const QString uuid = f.add(o);
    auto win = f.build(uuid);
    QSignalSpy notices(win.get(), &PomodoroWidgetWin::deadlineNotice);
    win->startButton()->click();

    // One second short of the notice time nothing has been sent. The next second sends exactly one
    // notice.
    run(f, win.get(), qint64(noticeAfterSeconds) * 1000 - 1000);
    QCOMPARE(notices.size(), 0);
    run(f, win.get(), 1000);
    QCOMPARE(notices.size(), 1);
    // The signal carries the record's uuid, a title and the message.
    QCOMPARE(notices.first(), (QVariantList { uuid, QStringLiteral("提醒"), message }));
    // Once per task, however long the window keeps ticking.
    run(f, win.get(), 10 * 60 * 1000, 60 * 1000);
    QCOMPARE(notices.size(), 1);
}

// After 3 of 25 minutes, 22 remain when paused. While paused, both timers stop and a tick leaves
// the time card frozen. Resuming sets the end to the resume moment plus the 22 remaining minutes,
// so the 10 paused minutes are not counted.
void TestPomodoroWidgetWin::pauseAndResumeMoveTheEnd()
{
    Fixture f;
    const QString uuid = f.add();
    auto win = f.build(uuid);
    win->startButton()->click();
    run(f, win.get(), 3 * 60 * 1000);
    win->pauseButton()->click();
    QCOMPARE(win->pauseButton()->text(), QStringLiteral("恢复"));
    QVERIFY(!win->tickTimer()->isActive());
    QVERIFY(!win->noticeTimer()->isActive());
    const QString frozen = value(win.get(), PomodoroWidgetWin::TimeCard);
    QCOMPARE(frozen, QStringLiteral("00:22:00"));

    f.advance(10 * 60 * 1000);
    win->tick();
    QCOMPARE(value(win.get(), PomodoroWidgetWin::TimeCard), frozen);
    const QDateTime resumedAt = f.now;
    win->pauseButton()->click();
    QCOMPARE(win->pauseButton()->text(), QStringLiteral("暂停"));
    QCOMPARE(f.store->findItem(uuid)->endDateTime, resumedAt.addSecs(22 * 60));
    QCOMPARE(value(win.get(), PomodoroWidgetWin::EndCard),
        resumedAt.addSecs(22 * 60).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
}

// With the default options the record has two tasks: a 25-minute focus task, then a 5-minute rest
// shown as 休息. Ending the last task raises the round count to 1 and runs the first task again from
// its full length.
void TestPomodoroWidgetWin::lastTaskEndsARound()
{
    Fixture f;
    const QString uuid = f.add();
    auto win = f.build(uuid);
    QCOMPARE(win->taskBadge()->text(), QStringLiteral("1/2"));
    QCOMPARE(win->roundBadge()->text(), QStringLiteral("0"));
    win->startButton()->click();
    run(f, win.get(), 25 * 60 * 1000, 1000);
    QCOMPARE(win->taskBadge()->text(), QStringLiteral("2/2"));
    QCOMPARE(value(win.get(), PomodoroWidgetWin::TaskCard), QStringLiteral("休息"));
    run(f, win.get(), 5 * 60 * 1000, 1000);
    QCOMPARE(win->taskBadge()->text(), QStringLiteral("1/2"));
    QCOMPARE(win->roundBadge()->text(), QStringLiteral("1"));
    QVERIFY(f.store->findItem(uuid)->timer.isRunning());
    QCOMPARE(value(win.get(), PomodoroWidgetWin::TimeCard), QStringLiteral("00:25:00"));
}

// With autoStartNext off, the end of the task stops the timer, shows Start again and hides Pause,
// and the time card reads "-".
void TestPomodoroWidgetWin::endWithoutAutoStartStops()
{
    Fixture f;
    Options o;
    o.autoStartNext = false;
    auto win = f.build(f.add(o));
    win->startButton()->click();
    QVERIFY(win->startButton()->isHidden());
    run(f, win.get(), 25 * 60 * 1000, 1000);
    QVERIFY(!win->startButton()->isHidden());
    QVERIFY(win->pauseButton()->isHidden());
    QVERIFY(!win->tickTimer()->isActive());
    QCOMPARE(value(win.get(), PomodoroWidgetWin::TimeCard), QStringLiteral("-"));
    QCOMPARE(win->taskBadge()->text(), QStringLiteral("1/2"));
}

// 600000 ms in steps of 737 ms is 814 full steps and a last one of 82 ms. The elapsed time still
// equals exactly 10 minutes, because it is read from the clock.
void TestPomodoroWidgetWin::tickDoesNotDrift()
{
    Fixture f;
    const QString uuid = f.add();
    auto win = f.build(uuid);
    win->timerTypeButton()->click(); // elapsed time
    win->startButton()->click();
    // Late, uneven ticks: the time comes from the clock, not from counting ticks.
    run(f, win.get(), 10 * 60 * 1000, 737);
    QCOMPARE(f.store->findItem(uuid)->timer.elapsed(), qint64(600000));
    QCOMPARE(value(win.get(), PomodoroWidgetWin::TimeCard), QStringLiteral("00:10:00"));
}

// The fixture's clock stands on Monday 6 January 2025 at 10:00. An 11:00 start, fixed or daily,
// lies ahead, while a fixed moment on the 5th has passed and starts as soon as the window is
// built.
void TestPomodoroWidgetWin::waitsForItsScheduledStart_data()
{
    QTest::addColumn<int>("executionType");
    QTest::addColumn<QString>("fixedDateTime");
    QTest::addColumn<QDateTime>("scheduled"); // invalid: starts at once
    const QDateTime eleven(QDate(2025, 1, 6), QTime(11, 0));
    QTest::newRow("fixed, later today") << 2 << QStringLiteral("2025/01/06 11:00:00") << eleven;
    QTest::newRow("fixed, in the past") << 2 << QStringLiteral("2025/01/05 11:00:00") << QDateTime();
    QTest::newRow("daily at 11:00") << 1 << QString() << eleven;
}

void TestPomodoroWidgetWin::waitsForItsScheduledStart()
{
    QFETCH(int, executionType);
    QFETCH(QString, fixedDateTime);
    QFETCH(QDateTime, scheduled);
    Fixture f;
    Options o;
    o.executionType = executionType;
    o.fixedDateTime = fixedDateTime;
    o.cycleTime = QStringLiteral("11:00:00");
    const QString uuid = f.add(o);
    auto win = f.build(uuid);
    // A start in the past runs at once, and its recorded start is the build moment, not the stored
    // fixed moment.
    if (!scheduled.isValid()) {
        QVERIFY(f.store->findItem(uuid)->timer.isRunning());
        QCOMPARE(f.store->findItem(uuid)->startDateTime, f.now);
        return;
    }
    QVERIFY(win->isWaiting());
    QCOMPARE(caption(win.get(), PomodoroWidgetWin::StartCard), QStringLiteral("等待开始"));
    QCOMPARE(value(win.get(), PomodoroWidgetWin::StartCard),
        scheduled.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    // One second before the planned moment the window still waits. When the clock reaches that
    // moment, checkScheduledStart starts the run and records the planned moment as its start.
    f.advance(f.now.msecsTo(scheduled) - 1000);
    win->checkScheduledStart();
    QVERIFY(win->isWaiting());
    f.advance(1000);
    win->checkScheduledStart();
    QVERIFY(!win->isWaiting());
    QVERIFY(f.store->findItem(uuid)->timer.isRunning());
    QCOMPARE(caption(win.get(), PomodoroWidgetWin::StartCard), QStringLiteral("开始时间"));
    QCOMPARE(f.store->findItem(uuid)->startDateTime, scheduled);
}

void TestPomodoroWidgetWin::endedRunWaitsForTheNextPeriod_data()
{
    QTest::addColumn<int>("executionType");
    QTest::addColumn<QString>("fixedDateTime");
    QTest::addColumn<QDateTime>("next"); // invalid: not planned again
    QTest::newRow("daily: tomorrow at its time")
        << 1 << QString() << QDateTime(QDate(2025, 1, 7), QTime(9, 0));
    QTest::newRow("fixed moment: one-shot") << 2 << QStringLiteral("2025/01/06 09:00:00") << QDateTime();
    QTest::newRow("manual: by hand") << 0 << QString() << QDateTime();
}

void TestPomodoroWidgetWin::endedRunWaitsForTheNextPeriod()
{
    QFETCH(int, executionType);
    QFETCH(QString, fixedDateTime);
    QFETCH(QDateTime, next);
    // Daily and fixed records have a 09:00 start already passed at 10:00, so they run on build.
    // Only the manual one needs the Start click.
    Fixture f; // Monday 10:00, after the 09:00 start
    Options o;
    o.executionType = executionType;
    o.fixedDateTime = fixedDateTime;
    o.autoStartNext = false;
    const QString uuid = f.add(o);
    auto win = f.build(uuid);
    if (executionType == 0)
        win->startButton()->click();
    QVERIFY(f.store->findItem(uuid)->timer.isRunning());
    // The 25-minute task ends, and with autoStartNext off the timer stops instead of going on to
    // the next task.
    run(f, win.get(), 25 * 60 * 1000, 1000);
    QVERIFY(f.store->findItem(uuid)->timer.isStopped());
    if (!next.isValid()) {
        QVERIFY(!win->isWaiting());
        // An edit afterwards does not run it again either.
        win->scheduleAutoStart();
        QVERIFY(!win->isWaiting());
        QVERIFY(f.store->findItem(uuid)->timer.isStopped());
        return;
    }
    // The run of this day is over: it must not start again at once.
    QVERIFY(win->isWaiting());
    // The daily record's next start is the day after the run's start, at 09:00: 7 January.
    QCOMPARE(win->scheduledStart(), next);
    // Nor after an edit of the record, which plans the start again.
    win->scheduleAutoStart();
    QVERIFY(f.store->findItem(uuid)->timer.isStopped());
    QVERIFY(win->isWaiting());
    QCOMPARE(win->scheduledStart(), next);
    QCOMPARE(caption(win.get(), PomodoroWidgetWin::StartCard), QStringLiteral("等待开始"));
    // Checking before the planned moment leaves the timer stopped.
    win->checkScheduledStart();
    QVERIFY(f.store->findItem(uuid)->timer.isStopped());
    f.advance(f.now.msecsTo(next) - 1000);
    win->checkScheduledStart();
    QVERIFY(win->isWaiting());
    f.advance(1000);
    win->checkScheduledStart();
    QVERIFY(f.store->findItem(uuid)->timer.isRunning());
    QCOMPARE(f.store->findItem(uuid)->startDateTime, next);
    // The second day's run ends too: the third day follows.
    run(f, win.get(), 25 * 60 * 1000, 1000);
    QVERIFY(win->isWaiting());
    QCOMPARE(win->scheduledStart(), next.addDays(1));
}

// While shown, the tick timer fires every 500 ms. Hidden, it is set to the 25 minutes left in the
// task, and the separate notice timer stays active, so the five-minute-ahead notice is still sent
// once. After the task ends the rest task runs with a long interval, and showing the window brings
// back 500 ms.
void TestPomodoroWidgetWin::hiddenWindowKeepsCounting()
{
    Fixture f;
    Options o;
    o.advanceMinutes = 5;
    const QString uuid = f.add(o);
    auto win = f.build(uuid);
    QSignalSpy notices(win.get(), &PomodoroWidgetWin::deadlineNotice);
    win->show();
    QVERIFY(QTest::qWaitForWindowExposed(win.get()));
    win->startButton()->click();
    QCOMPARE(win->tickTimer()->interval(), 500);
    win->hide();
    QVERIFY(win->tickTimer()->isActive());
    // Hidden, it wakes only at the end of the task.
    QCOMPARE(win->tickTimer()->interval(), 25 * 60 * 1000);
    QVERIFY(win->noticeTimer()->isActive());
    run(f, win.get(), 25 * 60 * 1000, 1000);
    QCOMPARE(notices.size(), 1);
    QCOMPARE(win->taskBadge()->text(), QStringLiteral("2/2"));
    QVERIFY(f.store->findItem(uuid)->timer.isRunning());
    QVERIFY(win->tickTimer()->isActive());
    QVERIFY(win->tickTimer()->interval() > 1000);
    win->show();
    QCOMPARE(win->tickTimer()->interval(), 500);
}

// Three tasks, paused after one minute. Clicking the task badge opens a 300-pixel-wide menu, 36
// pixels high per row plus 100. Its rows are the children that carry a taskIndex property.
void TestPomodoroWidgetWin::taskMenuChoosesATask()
{
    Fixture f;
    Options o;
    o.tasks = { { QStringLiteral("一"), 25 }, { QStringLiteral("二"), 5 }, { QStringLiteral("三"), 15 } };
    const QString uuid = f.add(o);
    auto win = f.build(uuid);
    win->show();
    QVERIFY(QTest::qWaitForWindowExposed(win.get()));
    win->startButton()->click();
    run(f, win.get(), 60 * 1000);
    win->pauseButton()->click();

    win->taskBadge()->click();
    CustomWidgetDialog* menu = win->taskMenu();
    QVERIFY(menu && menu->isVisible());
    QCOMPARE(menu->title(), QStringLiteral("选择任务"));
    QCOMPARE(menu->size(), QSize(300, 36 * 3 + 100));
    QList<QWidget*> rows;
    for (QWidget* w : menu->findChildren<QWidget*>())
        if (w->property("taskIndex").isValid())
            rows.append(w);
    QCOMPARE(rows.size(), 3);
    QWidget* third = nullptr;
    for (QWidget* row : rows)
        if (row->property("taskIndex").toInt() == 2)
            third = row;
    // Pressing row 2 closes the menu, makes task 2 current and runs it from its full 15 minutes;
    // the pause before does not carry over.
    QTest::mousePress(third, Qt::LeftButton);
    QVERIFY(!menu->isVisible());
    PomodoroItem* item = f.store->findItem(uuid);
    QCOMPARE(int(item->currentTaskIndex), 2);
    QVERIFY(item->timer.isRunning());
    QCOMPARE(value(win.get(), PomodoroWidgetWin::TimeCard), QStringLiteral("00:15:00"));
    QCOMPARE(win->taskBadge()->text(), QStringLiteral("3/3"));

    // An index from a menu opened before the list shrank does nothing.
    win->chooseTask(7);
    QCOMPARE(int(item->currentTaskIndex), 2);
}

// After one minute of a 25-minute task, remaining time reads 00:24:00 and elapsed time reads
// 00:01:00. The toggle is written to pomodoros.ini in the fixture's directory, as a fresh
// PomodoroManager reading that file shows.
void TestPomodoroWidgetWin::directionToggleIsSaved()
{
    Fixture f;
    const QString uuid = f.add();
    auto win = f.build(uuid);
    win->startButton()->click();
    run(f, win.get(), 60 * 1000);
    QCOMPARE(value(win.get(), PomodoroWidgetWin::TimeCard), QStringLiteral("00:24:00"));
    win->timerTypeButton()->click();
    QCOMPARE(caption(win.get(), PomodoroWidgetWin::TimeCard), QStringLiteral("已用时间"));
    QCOMPARE(value(win.get(), PomodoroWidgetWin::TimeCard), QStringLiteral("00:01:00"));
    PomodoroManager reread(f.dir.filePath(QStringLiteral("pomodoros.ini")));
    QVERIFY(reread.getItem(uuid).countdownAsc);
    win->timerTypeButton()->click();
    QCOMPARE(caption(win.get(), PomodoroWidgetWin::TimeCard), QStringLiteral("剩余时间"));
}

// Each row lists task lengths in minutes. The length card shows the current task's length, after
// the same bounds that taskMinutes keeps: 0 minutes shows as one minute, and 1440 minutes shows as
// 24 hours without wrapping.
void TestPomodoroWidgetWin::badRecords_data()
{
    QTest::addColumn<QList<int>>("minutes");
    QTest::addColumn<QString>("length"); // card 3
    QTest::newRow("no tasks") << QList<int> {} << QStringLiteral("-");
    // Only a hand-edited file holds one; it runs as a minute, never ends at once.
    QTest::newRow("zero minutes") << QList<int> { 0 } << QStringLiteral("00:01:00");
    QTest::newRow("a whole day") << QList<int> { 1440 } << QStringLiteral("24:00:00");
    QList<int> many;
    for (int i = 0; i < 500; ++i)
        many.append(1 + i % 30);
    QTest::newRow("500 tasks") << many << QStringLiteral("00:01:00");
}

void TestPomodoroWidgetWin::badRecords()
{
    QFETCH(QList<int>, minutes);
    QFETCH(QString, length);
    Fixture f;
    Options o;
    o.tasks.clear();
    // Names are numbered from the count so far: 任务1, 任务2 and so on.
    for (int m : minutes)
        o.tasks.append({ QStringLiteral("任务%1").arg(o.tasks.size() + 1), m });
    const QString uuid = f.add(o);
    auto win = f.build(uuid);
    QCOMPARE(value(win.get(), PomodoroWidgetWin::LengthCard), length);
    win->startButton()->click();
    // With no tasks, Start does nothing: no tick timer, Start and Next stay hidden, and the task
    // menu is never made.
    if (minutes.isEmpty()) {
        QVERIFY(!win->tickTimer()->isActive());
        QVERIFY(win->startButton()->isHidden());
        QVERIFY(win->nextButton()->isHidden());
        QCOMPARE(win->taskBadge()->text(), QStringLiteral("0/0"));
        win->showTaskMenu();
        QVERIFY(!win->taskMenu());
        return;
    }
    run(f, win.get(), 1000);
    QCOMPARE(int(f.store->findItem(uuid)->currentTaskIndex), 0);
    QVERIFY(f.store->findItem(uuid)->timer.isRunning());
    win->showTaskMenu();
    QVERIFY(win->taskMenu());
    // The menu grows by 36 pixels per task up to six rows. With 500 tasks its height is 36 × 6 +
    // 100 = 316.
    QCOMPARE(win->taskMenu()->height(), 36 * qMin(minutes.size(), 6) + 100);
}

void TestPomodoroWidgetWin::taskListChangesWhileRunning()
{
    Fixture f;
    Options o;
    o.tasks = { { QStringLiteral("一"), 25 }, { QStringLiteral("二"), 5 }, { QStringLiteral("三"), 15 } };
    const QString uuid = f.add(o);
    auto win = f.build(uuid);
    PomodoroItem* item = f.store->findItem(uuid);
    // Next while stopped moves to the second task without starting it.
    win->nextButton()->click(); // stopped at task 2
    win->startButton()->click();
    QCOMPARE(value(win.get(), PomodoroWidgetWin::TaskCard), QStringLiteral("二"));

    // A task before the running one goes: the same task runs on.
    f.store->deleteTask(uuid, item->tasks.at(0).uuid);
    // Removing a task before the current one shifts the stored index down from 1 to 0, and the
    // running timer goes on.
    win->onTaskRemoved(0);
    QCOMPARE(int(item->currentTaskIndex), 0);
    QCOMPARE(value(win.get(), PomodoroWidgetWin::TaskCard), QStringLiteral("二"));
    QVERIFY(item->timer.isRunning());

    // The running task itself goes: stopped at the one after it.
    f.store->deleteTask(uuid, item->tasks.at(0).uuid);
    // The running task is removed, so the timer stops and the task that followed it, 三, becomes
    // the only and current one.
    win->onTaskRemoved(0);
    QVERIFY(item->timer.isStopped());
    QCOMPARE(value(win.get(), PomodoroWidgetWin::TaskCard), QStringLiteral("三"));
    QCOMPARE(win->taskBadge()->text(), QStringLiteral("1/1"));

    // A changed length of the running task stops it.
    win->startButton()->click();
    // The length changes from 15 to 40 minutes; the window stops the run and shows the new length.
    f.store->updateTask(uuid, item->tasks.at(0).uuid, QStringLiteral("三"), 40, QString());
    win->onTaskUpdated(0);
    QVERIFY(item->timer.isStopped());
    QCOMPARE(value(win.get(), PomodoroWidgetWin::LengthCard), QStringLiteral("00:40:00"));

    // The last task goes: nothing to run, no buttons.
    win->startButton()->click();
    f.store->deleteTask(uuid, item->tasks.at(0).uuid);
    win->onTaskRemoved(0);
    QVERIFY(!win->tickTimer()->isActive());
    QVERIFY(win->startButton()->isHidden());
    QVERIFY(win->pauseButton()->isHidden());
    QCOMPARE(win->taskBadge()->text(), QStringLiteral("0/0"));
}

// Once the record is gone, the ticks past the 25-minute end, each button, the task menu and
// applyRecord send no deadline notice.
void TestPomodoroWidgetWin::recordDeletedWhileCounting()
{
    Fixture f;
    const QString uuid = f.add();
    auto win = f.build(uuid);
    QSignalSpy notices(win.get(), &PomodoroWidgetWin::deadlineNotice);
    win->startButton()->click();
    f.store->deleteItem(uuid);
    run(f, win.get(), 30 * 60 * 1000, 60 * 1000);
    win->pauseButton()->click();
    win->nextButton()->click();
    win->timerTypeButton()->click();
    win->showTaskMenu();
    win->applyRecord(true);
    QCOMPARE(notices.size(), 0);
}

// Screen 1 is 1920×1080 with 40 pixels taken off its available bottom. Screen 2 sits to its right
// and is fully available. shownThere says whether the window appears exactly at its stored
// position.
void TestPomodoroWidgetWin::grownWindowStaysOnItsScreen_data()
{
    QTest::addColumn<QPoint>("stored");
    QTest::addColumn<bool>("shownThere"); // the empty window fits there
    QTest::newRow("near the right edge") << QPoint(1450, 100) << true;
    QTest::newRow("near the bottom right corner") << QPoint(1450, 560) << true;
    QTest::newRow("on the second screen's right edge") << QPoint(3380, 300) << true;
    // A stored position that leaves the window partly off screen is moved inside the available
    // area.
    QTest::newRow("partly off the screen") << QPoint(1800, 900) << false;
}

// The first task fills the empty cards and widens the window; its buttons
// stay on the screen.
void TestPomodoroWidgetWin::grownWindowStaysOnItsScreen()
{
    QFETCH(QPoint, stored);
    QFETCH(bool, shownThere);
    // The screen list comes from this lambda until setSource({}) at the end of the test.
    ScreenAreas::setSource([] {
        return QVector<ScreenArea> { { QRect(0, 0, 1920, 1080), QRect(0, 0, 1920, 1040) },
            { QRect(1920, 0, 1920, 1080), QRect(1920, 0, 1920, 1080) } };
    });
    Fixture f;
    Options o;
    o.tasks = {};
    const QString uuid = f.add(o);
    f.store->setWinPos(uuid, stored);
    f.store->findItem(uuid)->fontSize = 39; // the editor's default
    auto win = f.build(uuid);
    win->applyRecord(true); // placed as the window manager places a new window
    win->show();
    // The area is the available rectangle of the screen that holds the stored point.
    const QRect area = ScreenAreas::at(stored).available;
    const auto shown = [&win] {
        return QStringLiteral("%1,%2 %3x%4").arg(win->x()).arg(win->y()).arg(win->width()).arg(win->height());
    };
    QVERIFY2(area.contains(win->frameGeometry()), qPrintable(shown()));
    QCOMPARE(win->pos() == stored, shownThere);

    const int before = win->width();
    f.store->addTask(uuid, QStringLiteral("读书"), 25, QString());
    win->onTaskAdded(); // as the window manager passes the store's notice on
    // QTRY_VERIFY polls the event loop, so the widening may happen after onTaskAdded returns.
    QTRY_VERIFY(win->width() > before);
    QVERIFY2(area.contains(win->frameGeometry()),
        qPrintable(
            QStringLiteral("%1,%2 %3x%4").arg(win->x()).arg(win->y()).arg(win->width()).arg(win->height())));
    // Moving the window to keep it on screen does not overwrite the stored position.
    QCOMPARE(f.store->findItem(uuid)->winPos, stored); // only shown elsewhere
    ScreenAreas::setSource({});
}

QTEST_MAIN(TestPomodoroWidgetWin)
#include "tst_pomodorowidgetwin.moc"

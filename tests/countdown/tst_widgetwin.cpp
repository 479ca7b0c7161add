// The countdown desktop window over a real store with a moved clock.
#include "countdowncard.h"
#include "deadlinetimer.h"
#include "holidaycalendar.h"
#include "httpfixture.h"
#include "objectpool.h"
#include "screenareas.h"
#include "settings.h"
#include "simpletooltip.h"
#include "windowfixture.h"
#include "workdayservice.h"

#include <QFile>
#include <QGraphicsEffect>
#include <QLabel>
#include <QPaintEvent>
#include <QPushButton>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <ctime>
#include <functional>

using namespace windows;

namespace {

// Returns the status line's text. The window must own a QLabel named label_tip; the
// daylight-saving test also parses this text.
QString tip(WidgetWin* win)
{
    return win->findChild<QLabel*>(QStringLiteral("label_tip"))->text();
}

// Calls the given const member on each card and collects the results in the window's card order.
// values() and units() are its two uses, so their lists line up index by index with the record's
// displayModes.
QStringList cardTexts(WidgetWin* win, QString (CountDownCard::*text)() const)
{
    QStringList list;
    for (CountDownCard* card : win->cards())
        list << (card->*text)();
    return list;
}

QStringList values(WidgetWin* win)
{
    return cardTexts(win, &CountDownCard::value);
}

QStringList units(WidgetWin* win)
{
    return cardTexts(win, &CountDownCard::unit);
}

// Texts of the run-control buttons in the window's order, so a test row compares against the
// labels expected for a not-started, running or paused state.
QStringList buttons(WidgetWin* win)
{
    QStringList list;
    for (QPushButton* button : win->controlButtons())
        list << button->text();
    return list;
}

// Runs the window's calcLeftDay through the meta-object by name, so the method must stay a slot or
// invokable. If the name is missing, QVERIFY fails, but inside a helper it returns only from here,
// and the caller carries on.
void recompute(WidgetWin* win)
{
    QVERIFY(QMetaObject::invokeMethod(win, "calcLeftDay"));
}

// Period in ms of the window's repeating recompute timer. The tests expect 1000 when a card shows
// a clock or seconds, and 300000 for days only.
int interval(WidgetWin* win)
{
    return win->findChild<QTimer*>(QStringLiteral("recomputeTimer"))->interval();
}

// Finds a DeadlineTimer child by object name. The tests look up advanceTimer, endTimer and
// startTimer.
DeadlineTimer* deadline(WidgetWin* win, const char* name)
{
    return win->findChild<DeadlineTimer*>(QLatin1String(name));
}

// Returns the whole file, or an empty array when it cannot be opened, so comparing two reads byte
// for byte shows whether anything rewrote the file.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Each slot with a _data twin runs once per row that the twin adds. init and cleanup wrap every
// row, so each row starts with a fresh Fixture and the default screen.
class TestWidgetWin : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void unitsOfOneCount();
    void endNoticeOnce();
    void restartRearmsEndNotice();
    void hiddenWindowKeepsItsNotices_data();
    void hiddenWindowKeepsItsNotices();
    void editOfEndedCountdown_data();
    void editOfEndedCountdown();
    void pauseFreezesResumeContinues();
    void controlButtons_data();
    void controlButtons();
    void directionToggleIsNotSaved();
    void intervalFollowsUnits();
    void secondsTickWithTheWallClock_data();
    void secondsTickWithTheWallClock();
    void farAdvanceNotice();
    void customStartReached();
    void badInputKeepsContent_data();
    void badInputKeepsContent();
    void workdayCounts_data();
    void workdayCounts();
    void estimatedWorkdaysAreMarked();
    void networkErrorRetriesWithoutQuestion();
    void platformErrorOffersWeekendCount();
    void windowDeletedWhileChoosing();
    void shrinkAndRestoreWhileTicking();
    void tickRepaintsOnlyWhatChanged_data();
    void tickRepaintsOnlyWhatChanged();
    void daylightSavingDay_data();
    void daylightSavingDay();
    void newTimeZoneWhileRunning();
    void fullScreenFonts();
    void fullScreenCardsDoNotOverlap();
    void longTitleStaysOnScreen();
    void longStatusLineBreaksOnNarrowScreen();
    void wideCardsFitTheScreen_data();
    void wideCardsFitTheScreen();
    void widthSteadyAcrossRunControls_data();
    void widthSteadyAcrossRunControls();

private:
    // Created in init and deleted in cleanup, so no store, clock or file carries over from one row
    // to the next.
    Fixture* m_fixture = nullptr;
};

void TestWidgetWin::init()
{
    // Removes any workday-service base URL from both the environment and the stored settings. A
    // test that wants the service sets one itself with qputenv.
    qunsetenv(WorkdayService::kBaseUrlEnvironment);
    ObjectPool::instance()->settings()->setValue(QLatin1String(WorkdayService::kBaseUrlSetting), QVariant());
    // A single 1920 × 1080 screen whose second rect is 1920 × 1040. Layout tests that need a
    // smaller screen replace this source themselves.
    ScreenAreas::setSource([] { return QVector<ScreenArea>{{QRect(0, 0, 1920, 1080), QRect(0, 0, 1920, 1040)}}; });
    m_fixture = new Fixture;
}

void TestWidgetWin::cleanup()
{
    delete m_fixture;
    // An empty function as the source undoes the one set in init or by the test.
    ScreenAreas::setSource({});
}

void TestWidgetWin::unitsOfOneCount()
{
    m_fixture->load({record("u", {"0", "1", "2", "3", "4", "5", "6", "9"})});
    auto win = m_fixture->build("u");
    QCOMPARE(win->windowTitle(), QStringLiteral("倒计时:考试"));
    // One card per code, in the order given. Code "9" gets the unit "?" and shows "-". The two
    // workday units also show "-" here, since init left no service URL.
    QCOMPARE(units(win.get()), (QStringList{"天", "周", "工作日", "非工作日", "时分秒", "分钟", "秒", "?"}));
    // The other units derive from 2 days 03:04:05 left. That is 2 × 86400 + 3 × 3600 + 4 × 60 + 5
    // = 183845 seconds, and 183845 / 60 gives 3064 whole minutes. It is also 0 whole weeks.
    QCOMPARE(values(win.get()), (QStringList{"2", "0", "-", "-", "03:04:05", "3064", "183845", "-"}));
    // A clock or seconds card makes the window tick once a second.
    QCOMPARE(interval(win.get()), 1000);
    QCOMPARE(win->property("winIndex"), QVariant()); // only the frame's level call sets it
}

void TestWidgetWin::endNoticeOnce()
{
    m_fixture->load({record("u")});
    auto win = m_fixture->build("u");
    QSignalSpy notices(win.get(), &WidgetWin::deadlineNotice);
    // Puts the clock on the end moment. Two recomputes there still give one notice, because the
    // first one sets the store's noticed flag, checked below.
    m_fixture->now = at("2025/01/08 13:04:05");
    recompute(win.get());
    recompute(win.get());
    QCOMPARE(values(win.get()), (QStringList{"0", "00:00:00"}));
    QCOMPARE(notices.size(), 1);
    QCOMPARE(notices.first(), (QVariantList{"u", "重要时刻", "【考试】倒计时结束。"}));
    QVERIFY(m_fixture->store->getItem("u").noticed);

    // A window built later for the noticed record (restart, rebuild) stays silent.
    auto rebuilt = m_fixture->build("u");
    QSignalSpy later(rebuilt.get(), &WidgetWin::deadlineNotice);
    recompute(rebuilt.get());
    QVERIFY(later.isEmpty());

    // Counting up never gives the end notice.
    CountDownItem up = record("v");
    // Counting up is set on the record before loading and again through the store after it.
    up.timerType = 1;
    m_fixture->load({up});
    m_fixture->store->setTimerType("v", 1);
    auto upWin = m_fixture->build("v");
    QSignalSpy upNotices(upWin.get(), &WidgetWin::deadlineNotice);
    recompute(upWin.get());
    // Counting up from 2025/01/01 00:00:00 to 2025/01/08 13:04:05 reads 7 days 13:04:05.
    QCOMPARE(values(upWin.get()), (QStringList{"7", "13:04:05"}));
    QVERIFY(upNotices.isEmpty());
}

void TestWidgetWin::restartRearmsEndNotice()
{
    CountDownItem item = manualHour("u");
    item.advanceMinutes = 10;
    m_fixture->load({item});
    auto win = m_fixture->build("u");
    QSignalSpy notices(win.get(), &WidgetWin::deadlineNotice);
    m_fixture->store->start("u");
    // The manual one-hour run starts at monday(), so the advance notice, 10 minutes before its
    // end, falls due at 50 minutes.
    QCOMPARE(deadline(win.get(), "advanceTimer")->deadline(), monday().addSecs(50 * 60));
    // One hour in, the run has ended, and its one end notice is emitted.
    m_fixture->now = monday().addSecs(3600);
    recompute(win.get());
    QCOMPARE(notices.size(), 1);

    m_fixture->store->restart("u"); // clears noticed: the new run ends with a notice too
    // restart begins a new hour from the current clock, monday() + 3600. The advance deadline
    // therefore moves to 3600 + 50 × 60 seconds.
    QCOMPARE(deadline(win.get(), "advanceTimer")->deadline(), monday().addSecs(3600 + 50 * 60));
    m_fixture->now = monday().addSecs(2 * 3600);
    recompute(win.get());
    QCOMPARE(notices.size(), 2);
    QCOMPARE(notices.last().at(2).toString(), QStringLiteral("【考试】倒计时结束。"));
}

// Rows with code "4" tick each second; the others tick only every five minutes. The never-shown
// rows check that the deadline timers are armed without any show.
void TestWidgetWin::hiddenWindowKeepsItsNotices_data()
{
    QTest::addColumn<QStringList>("modes");
    QTest::addColumn<bool>("shownFirst");
    QTest::newRow("clock, ticking each second") << QStringList { "0", "4" } << true;
    QTest::newRow("days only, ticking every five minutes") << QStringList { "0" } << true;
    QTest::newRow("clock, never shown") << QStringList { "0", "4" } << false;
    QTest::newRow("days only, never shown") << QStringList { "0" } << false;
}

void TestWidgetWin::hiddenWindowKeepsItsNotices()
{
    QFETCH(QStringList, modes);
    QFETCH(bool, shownFirst);
    CountDownItem item = record("u", modes);
    item.date = QStringLiteral("2025/01/08");
    item.timePoint = QStringLiteral("13:04:05");
    item.advanceMinutes = 10;
    if (modes == QStringList { "0" }) // a day-based countdown ends at its midnight
        item.timePoint = QStringLiteral("00:00:00");
    m_fixture->load({ item });
    auto win = m_fixture->build("u");
    if (shownFirst) {
        win->show();
        win->hide(); // "临时隐藏": the window sleeps but its notices must not
    }
    // Every record change re-arms the timers; a hidden window still sleeps.
    win->applyItem();
    QSignalSpy notices(win.get(), &WidgetWin::deadlineNotice);
    // The recompute timer is off while hidden, yet both deadline timers below are running, so the
    // notices depend on them alone.
    QVERIFY(!win->findChild<QTimer*>(QStringLiteral("recomputeTimer"))->isActive());

    DeadlineTimer* advance = deadline(win.get(), "advanceTimer");
    DeadlineTimer* end = deadline(win.get(), "endTimer");
    QVERIFY(advance->isActive());
    QVERIFY(end->isActive());
    const QDateTime target = end->deadline();
    // The end deadline follows the record: 13:04:05 with a clock card, and midnight of the date
    // for days only.
    QCOMPARE(target, modes.contains("4") ? at("2025/01/08 13:04:05") : at("2025/01/08 00:00:00"));

    // 600 s before the end is the moment for the advanceMinutes = 10 notice. check() is called
    // directly instead of waiting for the timer.
    m_fixture->now = target.addSecs(-600);
    advance->check();
    QCOMPARE(notices.size(), 1);
    QCOMPARE(notices.last().at(1).toString(), QStringLiteral("提前提醒"));

    // One second early gives no end notice. At the deadline exactly it fires once, and the end
    // timer then stops.
    m_fixture->now = target.addSecs(-1);
    end->check();
    QCOMPARE(notices.size(), 1);
    m_fixture->now = target;
    end->check();
    QCOMPARE(notices.size(), 2);
    QCOMPARE(notices.last(), (QVariantList { "u", "重要时刻", "【考试】倒计时结束。" }));
    QVERIFY(m_fixture->store->getItem("u").noticed);
    QVERIFY(!end->isActive());

    // Shown again later: no second notice.
    m_fixture->now = target.addSecs(3600);
    // Shown and recomputed an hour after the end, the record already has noticed set, so the count
    // stays at 2.
    win->show();
    recompute(win.get());
    QCOMPARE(notices.size(), 2);
}

// The clock at the edit is 2025/01/09 09:00:00. Only the third row's end is later than that, so
// only it clears noticed and re-arms the end timer. An end moved back to an already past date
// leaves the notice as given.
void TestWidgetWin::editOfEndedCountdown_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<bool>("noticeLater");
    QTest::newRow("new title and colour, same end") << "2025/01/08" << false;
    QTest::newRow("end moved back, still past") << "2025/01/07" << false;
    QTest::newRow("end moved ahead of now") << "2025/01/10" << true;
}

void TestWidgetWin::editOfEndedCountdown()
{
    QFETCH(QString, date);
    QFETCH(bool, noticeLater);
    m_fixture->load({ record("u") });
    auto win = m_fixture->build("u");
    QSignalSpy notices(win.get(), &WidgetWin::deadlineNotice);
    m_fixture->now = at("2025/01/08 13:04:05");
    recompute(win.get());
    QCOMPARE(notices.size(), 1);

    // The edit comes a day after the end notice. It changes the title, the colour to #ff0000 and
    // the date from the row. It keeps the time point, window index, font size, modes and
    // background.
    m_fixture->now = at("2025/01/09 09:00:00");
    const CountDownItem old = m_fixture->store->getItem("u");
    m_fixture->store->updateItem("u", QStringLiteral("新考试"), date, old.timePoint, old.winIndex, true, true,
        0, QStringLiteral("#ff0000"), old.fontSize, 0, QString(), old.displayModes, QString(), QString(),
        old.backgroundColor, old.backgroundOpacity, 0, 0);
    win->applyItem();
    recompute(win.get());
    QCOMPARE(notices.size(), 1); // nothing new at the edit itself
    // noticed stays set while the end is still past, and is cleared once the end lies ahead of the
    // clock.
    QCOMPARE(m_fixture->store->getItem("u").noticed, !noticeLater);

    DeadlineTimer* end = deadline(win.get(), "endTimer");
    QCOMPARE(end->isActive(), noticeLater);
    if (!noticeLater)
        return;
    // The moved end is 13:04:05 on 2025/01/10. Its notice carries the new title.
    m_fixture->now = at("2025/01/10 13:04:05");
    end->check();
    QCOMPARE(notices.size(), 2);
    QCOMPARE(notices.last().at(2).toString(), QStringLiteral("【新考试】倒计时结束。"));
}

void TestWidgetWin::pauseFreezesResumeContinues()
{
    m_fixture->load({manualHour("u")});
    auto win = m_fixture->build("u");
    CountDownManager* store = m_fixture->store.get();
    // Before the first click the manual record has not started. The only button is 开始, and the
    // status line asks for it.
    QCOMPARE(tip(win.get()), QStringLiteral("倒计时未开始，请点击下方 开始 按钮启动"));
    QTest::mouseClick(win->controlButtons().value(0), Qt::LeftButton);
    QVERIFY(store->getItem("u").isStarted);

    // Ten minutes into the one-hour run: 60 − 10 = 50 minutes left.
    m_fixture->now = monday().addSecs(600);
    recompute(win.get());
    QCOMPARE(values(win.get()), QStringList{"00:50:00"});
    QTest::mouseClick(win->controlButtons().value(0), Qt::LeftButton); // 暂停
    QCOMPARE(buttons(win.get()), (QStringList{"恢复", "重新开始", "停止"}));
    QCOMPARE(tip(win.get()), QStringLiteral("倒计时已暂停，点击 恢复 按钮继续"));

    // Paused at 600 s, the clock moves on to 1200 s, but the display stays at 00:50:00.
    m_fixture->now = monday().addSecs(1200);
    recompute(win.get());
    QCOMPARE(values(win.get()), QStringList{"00:50:00"});
    // Resuming shows the frozen value again at once. Then 300 more seconds run to 1500 s, 900 s of
    // running in all, so 60 − 15 = 45 minutes are left.
    QTest::mouseClick(win->controlButtons().value(0), Qt::LeftButton); // 恢复
    QCOMPARE(values(win.get()), QStringList{"00:50:00"});
    m_fixture->now = monday().addSecs(1500);
    recompute(win.get());
    QCOMPARE(values(win.get()), QStringList{"00:45:00"});
}

// startTimeType 0 has no run controls. Type 2 is manual, and its buttons follow the started and
// paused flags. dimmed means the cards' parent carries a graphics effect, which only the
// not-started row expects.
void TestWidgetWin::controlButtons_data()
{
    QTest::addColumn<int>("startTimeType");
    QTest::addColumn<bool>("started");
    QTest::addColumn<bool>("paused");
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<bool>("dimmed");

    QTest::newRow("from creation") << 0 << true << false << QStringList() << false;
    QTest::newRow("manual, not started") << 2 << false << false << QStringList{"开始"} << true;
    QTest::newRow("manual, running") << 2 << true << false << QStringList{"暂停", "重新开始", "停止"} << false;
    QTest::newRow("manual, paused") << 2 << true << true << QStringList{"恢复", "重新开始", "停止"} << false;
}

void TestWidgetWin::controlButtons()
{
    QFETCH(int, startTimeType);
    QFETCH(bool, started);
    QFETCH(bool, paused);
    CountDownItem item = record("u");
    item.startTimeType = startTimeType;
    item.isStarted = started;
    // Start and pause moments are given only when their flags are set, so each record is
    // consistent with its state.
    item.startDateTime = started ? QStringLiteral("2025/01/06 09:00:00") : QString();
    item.isPaused = paused;
    item.pauseDateTime = paused ? QStringLiteral("2025/01/06 09:30:00") : QString();
    m_fixture->load({item});
    auto win = m_fixture->build("u");
    QTEST(buttons(win.get()), "buttons");
    QTEST(win->cards().first()->parentWidget()->graphicsEffect() != nullptr, "dimmed");
    // Each run-control button has the fixed size 80 × 30, whatever its text.
    for (QPushButton* button : win->controlButtons())
        QCOMPARE(button->size(), QSize(80, 30));
}

void TestWidgetWin::directionToggleIsNotSaved()
{
    m_fixture->load({record("u")});
    auto win = m_fixture->build("u");
    // setWinPos makes the store write its file, so before holds the file exactly as the store
    // formats it. The unchanged read at the end is only meaningful because of this.
    m_fixture->store->setWinPos("u", QPoint(5, 5)); // the file as the store writes it
    const QByteArray before = fileBytes(m_fixture->path());

    // The toggle flips both the store's timerType and the display. Counting up from 2025/01/01
    // 00:00:00 reads 5 days 10:00:00, and counting down reads 2 days 03:04:05. Together they put
    // the clock at 2025/01/06 10:00:00.
    win->timerTypeButton()->click();
    QCOMPARE(m_fixture->store->getItem("u").timerType, 1);
    QVERIFY(tip(win.get()).startsWith(QStringLiteral("从 2025年01月01日 00:00:00 开始")));
    QCOMPARE(values(win.get()), (QStringList{"5", "10:00:00"}));
    win->timerTypeButton()->click();
    QCOMPARE(m_fixture->store->getItem("u").timerType, 0);
    QCOMPARE(values(win.get()), (QStringList{"2", "03:04:05"}));
    // Both toggles changed timerType in the store, yet the file is byte for byte the same, so the
    // direction lives in memory only.
    QCOMPARE(fileBytes(m_fixture->path()), before);
}

void TestWidgetWin::intervalFollowsUnits()
{
    m_fixture->load({record("u", {"0"})});
    auto win = m_fixture->build("u");
    // With days only, the window ticks every 300000 ms, which is five minutes.
    QCOMPARE(interval(win.get()), 300000);
    const CountDownItem r = m_fixture->store->getItem("u");
    // No applyItem call follows: the store's update alone gives the window a clock card and a
    // one-second interval.
    m_fixture->store->updateItem("u", r.name, r.date, r.timePoint, r.winIndex, r.showPopup, r.playSound, 0,
                                 r.fontColor, r.fontSize, 0, QString(), {"0", "4"}, QString(), QString(),
                                 r.backgroundColor, r.backgroundOpacity, 0, 0);
    QCOMPARE(interval(win.get()), 1000);
    QCOMPARE(units(win.get()), (QStringList{"天", "时分秒"}));
}

// msec is measured past monday(). firstTickIn is the time left to the next boundary of the tick
// period, plus 20 ms. For example, 1000 − 300 + 20 = 720, and 0 ms waits a full 1000 + 20. Days
// only at 190300 ms, with its 300000 ms period, gives 300000 − 190300 + 20 = 109720.
void TestWidgetWin::secondsTickWithTheWallClock_data()
{
    QTest::addColumn<QStringList>("modes");
    QTest::addColumn<int>("msec"); // of the clock when the window is shown
    QTest::addColumn<int>("firstTickIn"); // ms
    QTest::newRow("seconds, 300 ms past") << QStringList { "0", "4" } << 300 << 720;
    QTest::newRow("seconds, on the second") << QStringList { "0", "4" } << 0 << 1020;
    QTest::newRow("seconds, just before the next") << QStringList { "6" } << 990 << 30;
    QTest::newRow("minutes, 30.3 s past") << QStringList { "5" } << 30300 << 29720;
    QTest::newRow("days only, 00:03:10.300") << QStringList { "0" } << 190300 << 109720;
}

// Windows side by side show the same second: each ticks just after the wall
// clock's second changes, not a second after it happened to be shown.
void TestWidgetWin::secondsTickWithTheWallClock()
{
    QFETCH(QStringList, modes);
    QFETCH(int, msec);
    QFETCH(int, firstTickIn);
    m_fixture->now = monday().addMSecs(msec);
    m_fixture->load({ record("u", modes) });
    auto win = m_fixture->build("u");
    win->show();
    // The align timer runs first and recomputeTimer is not yet active. Hiding the window must stop
    // both.
    auto* align = win->findChild<QTimer*>(QStringLiteral("recomputeAlignTimer"));
    auto* tick = win->findChild<QTimer*>(QStringLiteral("recomputeTimer"));
    QVERIFY(align->isActive());
    QCOMPARE(align->interval(), firstTickIn);
    QVERIFY(!tick->isActive()); // it starts with the aligned tick
    // PreciseTimer keeps each later tick close to the second boundary that the aligned start
    // chose.
    QCOMPARE(tick->timerType(), Qt::PreciseTimer);
    win->hide();
    QVERIFY(!align->isActive());
    QVERIFY(!tick->isActive());
}

void TestWidgetWin::farAdvanceNotice()
{
    CountDownItem item = record("u");
    item.date = QStringLiteral("2025/03/01"); // 54 days ahead
    item.advanceMinutes = 10;
    m_fixture->load({item});
    auto win = m_fixture->build("u");
    QSignalSpy notices(win.get(), &WidgetWin::deadlineNotice);
    DeadlineTimer* timer = deadline(win.get(), "advanceTimer");
    // The end is 13:04:05 on the date, so a 10-minute advance falls at 12:54:05.
    QCOMPARE(timer->deadline(), at("2025/03/01 12:54:05"));
    QVERIFY(timer->isActive());
    // This far off, the timer's step is capped at kMaxStepMs. check() compares the clock with the
    // deadline, so a check one second early emits nothing.
    QCOMPARE(timer->stepInterval(), DeadlineTimer::kMaxStepMs);

    m_fixture->now = at("2025/03/01 12:54:04");
    timer->check();
    QVERIFY(notices.isEmpty());
    m_fixture->now = at("2025/03/01 12:54:05");
    timer->check();
    QCOMPARE(notices.size(), 1);
    QCOMPARE(notices.first(), (QVariantList{"u", "提前提醒", "距离【考试】还有 10 分钟"}));
}

void TestWidgetWin::customStartReached()
{
    CountDownItem item = record("u", {"0", "4"});
    // startTimeType 1 waits for customStartDate. The record begins unstarted and has no start
    // moment.
    item.startTimeType = 1;
    item.customStartDate = QStringLiteral("2025/01/07 11:00:00");
    item.isStarted = false;
    item.startDateTime.clear();
    m_fixture->load({item});
    auto win = m_fixture->build("u");
    win->show();
    QSignalSpy notices(win.get(), &WidgetWin::deadlineNotice);
    QCOMPARE(tip(win.get()), QStringLiteral("距离开始时间 2025年01月07日 11:00:00 剩余"));
    // From the clock's 2025/01/06 10:00:00 to the start at 2025/01/07 11:00:00 is 1 day 01:00:00.
    // Until then the cards are dimmed.
    QCOMPARE(values(win.get()), (QStringList{"1", "01:00:00"}));
    QVERIFY(win->cards().first()->parentWidget()->graphicsEffect());
    DeadlineTimer* timer = deadline(win.get(), "startTimer");
    QCOMPARE(timer->deadline(), at("2025/01/07 11:00:00"));

    m_fixture->now = at("2025/01/07 11:00:00");
    // Reaching the start marks the record started, emits one start notice and removes the dimming.
    // The status line switches to elapsed time, 0 days so far.
    timer->check();
    QVERIFY(m_fixture->store->getItem("u").isStarted);
    QCOMPARE(notices.size(), 1);
    QCOMPARE(notices.first(), (QVariantList{"u", "倒计时开始", "【考试】已到达开始时间！"}));
    QVERIFY(tip(win.get()).startsWith(QStringLiteral("历时0天,距离")));
    QVERIFY(!win->cards().first()->parentWidget()->graphicsEffect());
}

// keepsContent is true only where the new date or time point cannot be parsed. The other bad
// values still give a display, though a changed one.
void TestWidgetWin::badInputKeepsContent_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("keepsContent");

    QTest::newRow("unparsable date") << "date" << QVariant("2025/02/30") << true;
    QTest::newRow("empty time point with h:m:s") << "timePoint" << QVariant("") << true;
    QTest::newRow("negative duration") << "durationSeconds" << QVariant(qint64(-100)) << false;
    QTest::newRow("huge duration") << "durationSeconds" << QVariant(std::numeric_limits<qint64>::max()) << false;
    QTest::newRow("unknown unit codes") << "displayModes" << QVariant(QStringList{"-1", "x", "99"}) << false;
    QTest::newRow("invalid colour") << "fontColor" << QVariant("not a colour") << false;
    QTest::newRow("missing font file") << "customFontPath" << QVariant("file:///nowhere/font.ttf") << false;
    QTest::newRow("huge font size") << "fontSize" << QVariant(100000) << false;
}

void TestWidgetWin::badInputKeepsContent()
{
    QFETCH(QString, field);
    QFETCH(QVariant, value);
    QFETCH(bool, keepsContent);
    // A manual one-hour run started at 09:30:00 and shown at 10:00:00 has 30 minutes left.
    CountDownItem good = manualHour("u");
    good.displayModes = QStringList{"0", "4"};
    good.isStarted = true;
    good.startDateTime = QStringLiteral("2025/01/06 09:30:00");
    m_fixture->load({good});
    auto win = m_fixture->build("u");
    win->show();
    const QString shownTip = tip(win.get());
    const QStringList shownValues = values(win.get());
    QCOMPARE(shownValues, (QStringList{"0", "00:30:00"}));

    CountDownItem r = m_fixture->store->getItem("u");
    QString fontFamily;
    // The date and time point rows clear durationSeconds, so the end must come from the broken
    // field and not from a duration.
    if (field == "date") { r.date = value.toString(); r.durationSeconds = 0; }
    if (field == "timePoint") { r.timePoint = value.toString(); r.durationSeconds = 0; }
    if (field == "durationSeconds") r.durationSeconds = value.toLongLong();
    if (field == "displayModes") r.displayModes = value.toStringList();
    if (field == "fontColor") r.fontColor = value.toString();
    // A custom font path goes with a family name, since updateItem takes both.
    if (field == "customFontPath") { r.customFontPath = value.toString(); fontFamily = QStringLiteral("自定义字体"); }
    if (field == "fontSize") r.fontSize = value.toInt();
    m_fixture->store->updateItem("u", r.name, r.date, r.timePoint, r.winIndex, r.showPopup, r.playSound, 0,
                                 r.fontColor, r.fontSize, r.startTimeType, QString(), r.displayModes, fontFamily,
                                 r.customFontPath, r.backgroundColor, r.backgroundOpacity, r.endTimeType,
                                 r.durationSeconds);
    // The clock moves 5 s, so any recompute of a usable record changes the clock card. Equal
    // content therefore means the window kept what it last showed.
    m_fixture->now = m_fixture->now.addSecs(5);
    recompute(win.get());
    QCOMPARE(tip(win.get()) == shownTip && values(win.get()) == shownValues, keepsContent);
    // Whatever the input, the window never ticks faster than once a second. No active deadline
    // timer may sit at or before now, where it would fire straight away.
    QVERIFY(interval(win.get()) >= 1000);
    const auto timers = win->findChildren<DeadlineTimer*>();
    for (DeadlineTimer* timer : timers)
        QVERIFY(!timer->isActive() || timer->deadline() > m_fixture->now);
    // A background colour is still present after the bad input.
    QVERIFY(!win->desktopSettings().backgroundColor.isEmpty());
    // Unknown codes still give one card each, and every one shows "-".
    if (field == "displayModes")
        QCOMPARE(values(win.get()), (QStringList{"-", "-", "-"}));
    // QTRY_VERIFY spins the event loop for a while, so any timer armed by the bad input gets to
    // run.
    QTRY_VERIFY(win->isVisible()); // and the event loop runs on without trouble
}

// status and body are what the local HTTP fixture answers. refresh says whether the first card
// shows its refresh button, and tooltip is the text of the last card's tooltip.
void TestWidgetWin::workdayCounts_data()
{
    QTest::addColumn<QByteArray>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<bool>("refresh");
    QTest::addColumn<QString>("tooltip");

    QTest::newRow("counted") << QByteArray("200 OK") << QByteArray(R"({"code":0,"data":3})")
                             << QStringList{"3", "0"} << false << QString();
    // A failed HTTP status shows "-" with no refresh button and no tooltip. An error code inside a
    // 200 answer behaves differently.
    QTest::newRow("failed request") << QByteArray("500 Internal Server Error") << QByteArray("{}")
                                    << QStringList{"-", "-"} << false << QString();
    QTest::newRow("network error") << QByteArray("200 OK") << QByteArray(R"({"code":500,"message":"x"})")
                                   << QStringList{"-", "-"} << true << QStringLiteral("网络连接异常，点击重试");
    QTest::newRow("platform error") << QByteArray("200 OK")
                                    << QByteArray(R"({"code":1006,"message":"额度已用完"})")
                                    << QStringList{"-", "-"} << true << QStringLiteral("额度已用完");
}

void TestWidgetWin::workdayCounts()
{
    QFETCH(QByteArray, status);
    QFETCH(QByteArray, body);
    HttpFixture server;
    server.status = status;
    server.body = body;
    // Points the workday service at the fixture; init removes the setting again for the next test.
    qputenv(WorkdayService::kBaseUrlEnvironment, server.baseUrl().toUtf8());
    m_fixture->load({record("u", {"2", "3"})});
    auto win = m_fixture->build("u");
    QTRY_COMPARE(server.requests.size(), 1);
    // One request for 2025-01-06 to 2025-01-08. The counted row gets 3 workdays and 0 other days
    // for Monday to Wednesday.
    QCOMPARE(server.requests.first().target,
             QByteArray("/api/calendar/workdays?startDate=2025-01-06&endDate=2025-01-08"));
    QFETCH(QStringList, values);
    QTRY_COMPARE(::values(win.get()), values);
    QFETCH(bool, refresh);
    QTRY_COMPARE(win->cards().first()->refreshButton()->isVisibleTo(win.get()), refresh);
    QTEST(win->cards().last()->toolTip()->text(), "tooltip");
    recompute(win.get()); // same range: not asked again
    // The wait gives a stray second request time to arrive. The count must stay at 1 because the
    // range is unchanged.
    QTest::qWait(20);
    QCOMPARE(server.requests.size(), 1);
}

void TestWidgetWin::estimatedWorkdaysAreMarked()
{
    CountDownItem item = record("u", {"2"});
    item.date = QStringLiteral("2027/01/31"); // into a year without published holidays
    m_fixture->load({item});
    auto win = m_fixture->build("u");
    // 2025 and 2026 as published, January 2027 estimated: 21 weekdays less 元旦.
    const int expected
        = HolidayCalendar::shared().countWorkdays(QDate(2025, 1, 6), QDate(2026, 12, 31)) + 20;
    QTRY_COMPARE(values(win.get()), QStringList{QString::number(expected)});
    CountDownCard* card = win->cards().first();
    QVERIFY(card->refreshButton()->isVisibleTo(win.get()));
    QCOMPARE(card->toolTip()->text(), QStringLiteral("2027年安排尚未公布，按法定节假日估算"));
}

void TestWidgetWin::networkErrorRetriesWithoutQuestion()
{
    HttpFixture server;
    server.body = R"({"code":500})";
    qputenv(WorkdayService::kBaseUrlEnvironment, server.baseUrl().toUtf8());
    m_fixture->load({record("u", {"0", "2"})});
    auto win = m_fixture->build("u");
    int asked = 0;
    // The chooser counts each time the window asks how to calculate. A network error must retry
    // without asking.
    win->setCalculationChooser([&asked] { ++asked; return CalculationChoice::Cancelled; });
    CountDownCard* card = win->cards().last();
    QTRY_VERIFY(card->refreshButton()->isVisibleTo(win.get()));
    // The next answer succeeds with 2, so the refresh click brings a value and hides the button
    // again.
    server.body = R"({"code":0,"data":2})";
    card->refreshButton()->click();
    QTRY_COMPARE(server.requests.size(), 2);
    QTRY_COMPARE(card->value(), QStringLiteral("2"));
    QVERIFY(!card->refreshButton()->isVisibleTo(win.get()));
    QCOMPARE(asked, 0);
}

void TestWidgetWin::platformErrorOffersWeekendCount()
{
    HttpFixture server;
    server.body = R"({"code":1006,"message":"额度已用完"})";
    qputenv(WorkdayService::kBaseUrlEnvironment, server.baseUrl().toUtf8());
    CountDownItem item = record("u", {"2", "3"});
    item.date = QStringLiteral("2025/01/12"); // Monday to Sunday
    m_fixture->load({item});
    auto win = m_fixture->build("u");
    // Error code 1006 inside a 200 answer shows the refresh button. Clicking it asks the chooser.
    QTRY_VERIFY(win->cards().first()->refreshButton()->isVisibleTo(win.get()));

    // Answers are used in order: the first click is cancelled and changes nothing, and the second
    // picks weekends only.
    QVector<CalculationChoice::Choice> answers{CalculationChoice::Cancelled, CalculationChoice::WeekendsOnly};
    win->setCalculationChooser([&answers] { return answers.takeFirst(); });
    win->cards().first()->refreshButton()->click();
    QCOMPARE(values(win.get()), (QStringList{"-", "-"}));
    QVERIFY(!m_fixture->store->getItem("u").useWeekendCalculation);
    win->cards().first()->refreshButton()->click();
    // Counting weekends only over Monday 2025/01/06 to Sunday 2025/01/12 gives 5 workdays and 2
    // other days, and the store records useWeekendCalculation.
    QCOMPARE(values(win.get()), (QStringList{"5", "2"}));
    QVERIFY(m_fixture->store->getItem("u").useWeekendCalculation);
    QCOMPARE(win->cards().first()->toolTip()->text(), QStringLiteral("当前不考虑节假日，只按周末计算。"));

    // Weekend counting survives a rebuild and asks nothing of the service.
    const int asked = server.requests.size();
    auto rebuilt = m_fixture->build("u");
    QCOMPARE(values(rebuilt.get()), (QStringList{"5", "2"}));
    // After a rebuild the refresh button still shows, so the weekend choice can be undone.
    QVERIFY(rebuilt->cards().first()->refreshButton()->isVisibleTo(rebuilt.get()));

    // Back to the service: the counts are unknown until it answers.
    server.body = R"({"code":0,"data":4})";
    rebuilt->setCalculationChooser([] { return CalculationChoice::HolidaysAndWeekends; });
    rebuilt->cards().first()->refreshButton()->click();
    QVERIFY(!m_fixture->store->getItem("u").useWeekendCalculation);
    // The service's 4 workdays leave 7 − 4 = 3 other days, and exactly one new request was made.
    QTRY_COMPARE(values(rebuilt.get()), (QStringList{"4", "3"}));
    QCOMPARE(server.requests.size(), asked + 1);
}

void TestWidgetWin::windowDeletedWhileChoosing()
{
    CountDownItem item = record("u", {"2"});
    item.useWeekendCalculation = true;
    m_fixture->load({item});
    auto win = m_fixture->build("u");
    QPointer<WidgetWin> watched(win.get());
    CountDownCard* card = win->cards().first();
    // The chooser deletes the window while its refresh handler is still running. release() takes
    // ownership away from the test's pointer, so the window is deleted once, by deleteLater, which
    // is flushed at once. The test passes when the window is gone and the process carried on.
    win->setCalculationChooser([&win] {
        win.release()->deleteLater();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return CalculationChoice::WeekendsOnly;
    });
    // Calls the card's slot by name, as a click on its refresh button would.
    QMetaObject::invokeMethod(card, "refreshButtonClicked");
    QTRY_VERIFY(!watched);
}

void TestWidgetWin::shrinkAndRestoreWhileTicking()
{
    CountDownItem item = record("u", {"6"});
    item.autoShrinkEnabled = true;
    m_fixture->load({item});
    auto win = m_fixture->build("u");
    win->show();
    QVERIFY(QTest::qWaitForWindowExposed(win.get()));
    // Puts the window's frame flush with the right edge of the 1920-px-wide screen, where
    // shrinkToEdge then hides it.
    win->move(1920 - win->frameGeometry().width(), 300);
    const QRect before = win->geometry();
    win->shrinkToEdge();
    QVERIFY(win->isHiddenAtEdge());
    const QRect hidden = win->geometry();

    // A longer number while hidden must not resize the strip.
    m_fixture->now = monday().addSecs(-10000000);
    // Moving the clock 10000000 s back makes the seconds count several digits longer. The hidden
    // strip must keep its geometry all the same.
    recompute(win.get());
    QCOMPARE(win->geometry(), hidden);
    QEvent enter(QEvent::Enter);
    // An Enter event brings the window back from the edge, to exactly its geometry before the
    // shrink.
    QApplication::sendEvent(win.get(), &enter);
    QVERIFY(!win->isHiddenAtEdge());
    QCOMPARE(win->geometry(), before);
}

namespace {

// The region of the window that its own and its children's paint events
// cover, in window coordinates.
class PaintRecorder : public QObject
{
public:
    // Filters go only on the window and the children it has now. Widgets created later are not
    // recorded.
    explicit PaintRecorder(QWidget* window)
        : m_window(window)
    {
        window->installEventFilter(this);
        for (QWidget* child : window->findChildren<QWidget*>())
            child->installEventFilter(this);
    }

    // Union of every paint region seen so far, in window coordinates. It is public so the test can
    // read it directly.
    QRegion painted;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            auto* widget = static_cast<QWidget*>(watched);
            const QRegion region = static_cast<QPaintEvent*>(event)->region();
            // A child's paint region is in its own coordinates. mapTo gives the child's offset in
            // the window, so all regions add up in one frame.
            painted += region.translated(widget->mapTo(m_window, QPoint()));
        }
        // Returning false lets every paint event reach its widget as usual.
        return false;
    }

private:
    QWidget* m_window;
};

// Sets the process's time zone for one test and puts the old one back.
class ZoneGuard
{
public:
    // m_had and m_old are read before TZ is replaced, so the destructor can tell an unset TZ from
    // an empty one.
    explicit ZoneGuard(const QByteArray& zone)
        : m_had(qEnvironmentVariableIsSet("TZ"))
        , m_old(qgetenv("TZ"))
    {
        qputenv("TZ", zone);
        // tzset makes the C library reread TZ, so local-time conversions follow the new zone at
        // once.
        tzset();
    }
    ~ZoneGuard()
    {
        // Puts back the earlier value, or unsets TZ when none was set. Guards nested in one test
        // restore correctly because scope destroys them in reverse order.
        if (m_had)
            qputenv("TZ", m_old);
        else
            qunsetenv("TZ");
        tzset();
    }

private:
    bool m_had;
    QByteArray m_old;
};

} // namespace

// changingCard is the index of the only card whose value may change in the first three seconds.
void TestWidgetWin::tickRepaintsOnlyWhatChanged_data()
{
    QTest::addColumn<QStringList>("modes");
    QTest::addColumn<int>("changingCard"); // -1: nothing changes within a minute
    QTest::newRow("days only") << QStringList{"0"} << -1;
    QTest::newRow("days and weeks") << QStringList{"0", "1"} << -1;
    QTest::newRow("days and clock") << QStringList{"0", "4"} << 1;
    QTest::newRow("seconds") << QStringList{"6"} << 0;
}

void TestWidgetWin::tickRepaintsOnlyWhatChanged()
{
    QFETCH(QStringList, modes);
    QFETCH(int, changingCard);
    m_fixture->load({record("u", modes)});
    auto win = m_fixture->build("u");
    win->show();
    QVERIFY(QTest::qWaitForWindowExposed(win.get()));
    QCoreApplication::processEvents();
    // Fitted when shown, not at the first tick that changes a length.
    QCOMPARE(win->size(), win->sizeHint());
    const QRect geometry = win->geometry();
    const QStringList first = values(win.get());

    // Recording starts only after the show's own painting has been processed, so only the ticks'
    // repaints count.
    PaintRecorder recorder(win.get());
    for (int second = 1; second <= 3; ++second) {
        // Three ticks, one second apart, starting from monday().
        m_fixture->now = monday().addSecs(second);
        recompute(win.get());
        QCoreApplication::processEvents();
    }
    // Ticks must neither move nor resize the window.
    QCOMPARE(win->geometry(), geometry);
    if (changingCard < 0) {
        QCOMPARE(values(win.get()), first);
        QVERIFY2(recorder.painted.isEmpty(), "a window without seconds repainted within the minute");
        return;
    }
    QVERIFY(values(win.get()).at(changingCard) != first.at(changingCard));
    CountDownCard* card = win->cards().at(changingCard);
    const QRect cardRect(card->mapTo(win.get(), QPoint()), card->size());
    QVERIFY(!recorder.painted.isEmpty());
    // The painted region minus the changing card's rect must be empty: nothing outside that card
    // was repainted.
    QVERIFY2((recorder.painted - cardRect).isEmpty(), "the tick repainted more than the changing card");
}

// Counting down across a switch. Berlin forward: 23:30 to 12:00 is 12.5 wall-clock hours, but
// 02:00 jumps to 03:00, so 11:30:00 is left; from 03:30 it is 08:30:00. Berlin back repeats an
// hour, so 13 wall hours become 14:00:00. New York forward turns 13 wall hours into 12:00:00.
void TestWidgetWin::daylightSavingDay_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QStringList>("beforeShown"); // days passed in the status line, the clock card
    QTest::addColumn<QString>("after");
    QTest::addColumn<QStringList>("afterShown");
    QTest::newRow("Berlin, clocks go forward") << QByteArray("Europe/Berlin") << "2025/03/30 12:00:00"
        << "2025/03/29 23:30:00" << QStringList{"87", "11:30:00"} << "2025/03/30 03:30:00"
        << QStringList{"88", "08:30:00"};
    QTest::newRow("Berlin, clocks go back") << QByteArray("Europe/Berlin") << "2025/10/26 12:00:00"
        << "2025/10/25 23:00:00" << QStringList{"297", "14:00:00"} << "2025/10/26 04:00:00"
        << QStringList{"298", "08:00:00"};
    QTest::newRow("New York, clocks go forward") << QByteArray("America/New_York") << "2025/03/09 12:00:00"
        << "2025/03/08 23:00:00" << QStringList{"66", "12:00:00"} << "2025/03/09 03:00:00"
        << QStringList{"67", "09:00:00"};
}

void TestWidgetWin::daylightSavingDay()
{
    QFETCH(QByteArray, zone);
    QFETCH(QString, target);
    QFETCH(QString, before);
    QFETCH(QStringList, beforeShown);
    QFETCH(QString, after);
    QFETCH(QStringList, afterShown);
    ZoneGuard guard(zone);
    CountDownItem item = record("u", {"0", "4"});
    item.date = target.left(10);
    item.timePoint = target.mid(11);
    m_fixture->load({item});
    // The guard is made before at(), so the before moment is read in the zone under test.
    m_fixture->now = at(before);
    QVERIFY(m_fixture->now.isValid());
    auto win = m_fixture->build("u");
    win->show();
    // The status line starts with two characters before the day count, as in "历时0天". mid(2, days −
    // 2) takes the digits between them and 天.
    const auto shown = [&win] {
        const QString status = tip(win.get());
        const int days = status.indexOf(QStringLiteral("天"));
        return QStringList{status.mid(2, days - 2), values(win.get()).value(1)};
    };
    // Days passed since 2025/01/01: to 2025/03/29 that is 31 + 28 + 28 = 87.
    QCOMPARE(shown(), beforeShown);
    m_fixture->now = at(after);
    recompute(win.get());
    QCOMPARE(shown(), afterShown);
}

void TestWidgetWin::newTimeZoneWhileRunning()
{
    // The guards nest: newYork is destroyed first, then berlin restores the TZ the test began
    // with.
    ZoneGuard berlin("Europe/Berlin");
    m_fixture->now = at("2025/01/08 10:04:05");
    m_fixture->load({record("u", {"0", "4"})}); // ends at 13:04:05 local time
    auto win = m_fixture->build("u");
    win->show();
    QSignalSpy notices(win.get(), &WidgetWin::deadlineNotice);
    QCOMPARE(values(win.get()), (QStringList{"0", "03:00:00"}));

    // The end is a time of the local day: in the new zone it is still three
    // hours after 10:04:05, and not already past.
    ZoneGuard newYork("America/New_York");
    m_fixture->now = at("2025/01/08 10:04:05");
    recompute(win.get());
    QCOMPARE(values(win.get()), (QStringList{"0", "03:00:00"}));
    QCOMPARE(notices.size(), 0);
}

void TestWidgetWin::fullScreenFonts()
{
    m_fixture->load({record("u", {"4"})});
    auto win = m_fixture->build("u");
    win->show();
    CountDownCard* card = win->cards().first();
    // Full screen raises the title to 56 pt. It fits the card's text between 30 and 200 pt, within
    // the screen width less 80 px.
    win->toggleFullScreen();
    auto* title = win->findChild<QLabel*>(QStringLiteral("label_title"));
    QCOMPARE(title->font().pointSize(), 56);
    const int fitted = card->findChild<QLabel*>()->font().pointSize();
    QVERIFY2(fitted >= 30 && fitted <= 200, qPrintable(QString::number(fitted)));
    QVERIFY(card->requiredWidth() <= 1920 - 80);

    // Refreshing the record while in full screen gives the card's label 250 pt, as asserted here.
    m_fixture->store->refreshItem("u");
    QCOMPARE(card->findChild<QLabel*>()->font().pointSize(), 250);

    // Leaving full screen puts back the title's 28 pt and the card's 20 pt.
    win->toggleFullScreen();
    QCOMPARE(title->font().pointSize(), 28);
    QCOMPARE(card->findChild<QLabel*>()->font().pointSize(), 20);
}

void TestWidgetWin::fullScreenCardsDoNotOverlap()
{
    // The offscreen platform shows full-screen windows at its own 800 × 600.
    ScreenAreas::setSource([] { return QVector<ScreenArea>{{QRect(0, 0, 800, 600), QRect(0, 0, 800, 600)}}; });
    m_fixture->load({record("u", {"0", "4", "6"})});
    auto win = m_fixture->build("u");
    win->show();
    win->toggleFullScreen();
    // QTRY waits for the platform to apply the full-screen geometry.
    QTRY_COMPARE(win->width(), 800);
    QTest::qWait(20); // nested layouts settle through posted requests
    const QList<CountDownCard*> cards = win->cards();
    QVERIFY(cards.first()->findChild<QLabel*>()->font().pointSize() > 30);
    // A strict < means each card ends before the next one begins, with no shared pixel. The last
    // card must end inside its parent.
    for (int i = 0; i + 1 < cards.size(); ++i)
        QVERIFY2(cards[i]->geometry().right() < cards[i + 1]->geometry().left(), qPrintable(QString::number(i)));
    QVERIFY(cards.last()->geometry().right() < cards.last()->parentWidget()->width());
}

void TestWidgetWin::longTitleStaysOnScreen()
{
    const QRect screen(0, 0, 800, 600);
    ScreenAreas::setSource([screen] { return QVector<ScreenArea>{{screen, screen}}; });
    CountDownItem item = record("u", {"0", "4"});
    item.name = QStringLiteral("毕业答辩").repeated(50); // 200 characters
    item.winPos = QPoint(0, 40);
    m_fixture->load({item});
    auto win = m_fixture->build("u");
    win->show();
    QVERIFY(QTest::qWaitForWindowExposed(win.get()));

    QVERIFY2(win->frameGeometry().width() <= screen.width(), qPrintable(QString::number(win->width())));
    auto* title = win->findChild<QLabel*>(QStringLiteral("label_title"));
    // U+2026 is the ellipsis: the 200-character title is elided, and the whole name moves to the
    // tooltip.
    QVERIFY(title->text().endsWith(QChar(0x2026)));
    QCOMPARE(title->toolTip(), item.name);
    // Both corner buttons must lie fully inside the 800 × 600 screen, in global coordinates.
    for (QWidget* button : {static_cast<QWidget*>(win->menuButton()), static_cast<QWidget*>(win->fullScreenButton())}) {
        const QRect onScreen(button->mapToGlobal(QPoint()), button->size());
        QVERIFY2(screen.contains(onScreen), "a button is off the screen");
    }

    // A short title shows whole, without a tooltip.
    win->setTitle(QStringLiteral("生日"));
    QCOMPARE(title->text(), QStringLiteral("生日"));
    QVERIFY(title->toolTip().isEmpty());
}

// A counting-up window's status line names two moments and two spans; on a
// narrow screen it goes onto more lines rather than past the screen's edge.
void TestWidgetWin::longStatusLineBreaksOnNarrowScreen()
{
    const QRect screen(0, 0, 400, 300);
    ScreenAreas::setSource([screen] { return QVector<ScreenArea> { { screen, screen } }; });
    CountDownItem item = record("u", { "0" });
    item.winPos = QPoint(0, 0);
    m_fixture->load({ item });
    auto win = m_fixture->build("u");
    win->show();
    QVERIFY(QTest::qWaitForWindowExposed(win.get()));
    // The click switches to counting up, whose status line names both moments and both spans.
    win->timerTypeButton()->click(); // counting up

    QVERIFY2(win->frameGeometry().width() <= screen.width(), qPrintable(QString::number(win->width())));
    auto* status = win->findChild<QLabel*>(QStringLiteral("label_tip"));
    const QStringList lines = status->text().split(QLatin1Char('\n'));
    QVERIFY2(lines.size() > 1, qPrintable(status->text()));
    // Each line, measured in the label's own font, must fit the 400-px-wide screen.
    for (const QString& line : lines)
        QVERIFY2(status->fontMetrics().horizontalAdvance(line) <= screen.width(), qPrintable(line));
    QVERIFY(status->text().contains(QStringLiteral("历时")));

    // On a wide screen the same line is one line again.
    const QRect wide(0, 0, 1920, 1080);
    ScreenAreas::setSource([wide] { return QVector<ScreenArea> { { wide, wide } }; });
    // Entering and leaving full screen lays the window out again under the new 1920 × 1080 source,
    // so the line is measured afresh.
    win->toggleFullScreen();
    win->toggleFullScreen();
    QVERIFY2(!status->text().contains(QLatin1Char('\n')), qPrintable(status->text()));
}

// wraps says whether the cards take more than one row at the window's normal size.
void TestWidgetWin::wideCardsFitTheScreen_data()
{
    QTest::addColumn<QStringList>("modes");
    QTest::addColumn<int>("fontSize");
    QTest::addColumn<bool>("wraps");

    QTest::newRow("seven units at 120 pt")
        << QStringList { "0", "1", "2", "3", "4", "5", "6" } << 120 << true;
    QTest::newRow("clock too wide alone at 300 pt") << QStringList { "0", "4", "6" } << 300 << true;
    QTest::newRow("two units at 39 pt stay in a row") << QStringList { "0", "4" } << 39 << false;
}

void TestWidgetWin::wideCardsFitTheScreen()
{
    QFETCH(QStringList, modes);
    QFETCH(int, fontSize);
    QFETCH(bool, wraps);
    const QRect screen(0, 0, 800, 600);
    ScreenAreas::setSource([screen] { return QVector<ScreenArea> { { screen, screen } }; });
    CountDownItem item = record("u", modes);
    item.fontSize = fontSize;
    item.winPos = QPoint(0, 0);
    m_fixture->load({ item });
    auto win = m_fixture->build("u");
    win->show();
    QVERIFY(QTest::qWaitForWindowExposed(win.get()));

    QVERIFY2(win->frameGeometry().width() <= screen.width(), qPrintable(QString::number(win->width())));
    // Rows are told apart by the distinct top y of the cards in window coordinates.
    QSet<int> rows;
    for (CountDownCard* card : win->cards()) {
        const QRect inWindow(card->mapTo(win.get(), QPoint()), card->size());
        QVERIFY2(win->rect().contains(inWindow), "a card is cut off");
        const QRect global(card->mapToGlobal(QPoint()), card->size());
        QVERIFY2(
            global.left() >= screen.left() && global.right() <= screen.right(), "a card is off the screen");
        rows.insert(inWindow.top());
    }
    QCOMPARE(rows.size() > 1, wraps);
    for (QWidget* button :
        { static_cast<QWidget*>(win->menuButton()), static_cast<QWidget*>(win->fullScreenButton()) })
        QVERIFY2(screen.contains(QRect(button->mapToGlobal(QPoint()), button->size())),
            "a button is off the screen");
    // A window that does not wrap keeps the record's font size, with no scaling down.
    if (!wraps)
        QCOMPARE(win->cards().first()->findChild<QLabel*>()->font().pointSize(), fontSize);

    // Full screen lays them out in one row again, and leaving wraps them back.
    win->toggleFullScreen();
    // In full screen all cards share one row, so the first and last have the same y.
    QTRY_COMPARE(win->cards().first()->y(), win->cards().last()->y());
    win->toggleFullScreen();
    // Leaving full screen brings back the same wrapping as before, and the frame still fits the
    // screen.
    QTRY_COMPARE(win->cards().first()->y() != win->cards().last()->y(), wraps);
    QVERIFY(win->frameGeometry().width() <= screen.width());
}

void TestWidgetWin::widthSteadyAcrossRunControls_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("modes");

    QTest::newRow("short title, one card") << QStringLiteral("A") << QStringList { "4" };
    QTest::newRow("short title, seconds") << QStringLiteral("跑") << QStringList { "6" };
    QTest::newRow("two cards") << QStringLiteral("番茄冲刺") << QStringList { "0", "4" };
}

void TestWidgetWin::widthSteadyAcrossRunControls()
{
    QFETCH(QString, name);
    QFETCH(QStringList, modes);
    CountDownItem item = manualHour("u");
    item.name = name;
    item.displayModes = modes;
    m_fixture->load({ item });
    auto win = m_fixture->build("u");
    win->show();
    QVERIFY(QTest::qWaitForWindowExposed(win.get()));
    // Width right after the first show; every step below must keep it.
    const int width = win->width();

    CountDownManager* store = m_fixture->store.get();
    // Each step runs one store call and names the buttons it must produce. The order start, pause,
    // resume, stop walks through all the run states.
    const struct
    {
        std::function<void()> step;
        QStringList buttons;
    } steps[] = {
        { [store] { store->start("u"); }, { "暂停", "重新开始", "停止" } },
        { [store] { store->pause("u"); }, { "恢复", "重新开始", "停止" } },
        { [store] { store->resume("u"); }, { "暂停", "重新开始", "停止" } },
        { [store] { store->stop("u"); }, { "开始" } },
    };
    for (const auto& step : steps) {
        // 61 s makes both the seconds and the minutes change between steps.
        m_fixture->now = m_fixture->now.addSecs(61); // the values change too
        step.step();
        QCOMPARE(buttons(win.get()), step.buttons);
        // Posted layout requests are delivered before the width is read, so a pending resize would
        // show up.
        QCoreApplication::sendPostedEvents(); // the layouts' requests
        QCOMPARE(win->width(), width);
    }
}

// QTEST_MAIN creates the application object and runs every private slot. The moc include supplies
// the Q_OBJECT code for this class.
QTEST_MAIN(TestWidgetWin)
#include "tst_widgetwin.moc"

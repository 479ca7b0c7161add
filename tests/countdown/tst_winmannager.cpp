// The window manager over a real store: one window per record, rebuilt on
// a level change, notices turned into sound and pop-up requests.
#include "customwidgetdialog.h"
#include "windowfixture.h"
#include "winmannager.h"

#include <QAudioDeviceInfo>
#include <QCoreApplication>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace windows;

// Each test builds its own manager over a store loaded by the fixture. Cleanup deletes the manager
// and flushes deferred deletions before deleting the fixture whose store the manager was built
// over.
class TestWinMannager : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void loadBuildsEveryRecord();
    void levelChangeRebuilds();
    void deletedRecordLeavesNothing();
    void notices_data();
    void notices();
    void hidingPaths();
    void whileClosed_data();
    void whileClosed();
    void stepsSkipWhatWasDeleted();
    void updateWithoutWindowBuildsIt();
    void soundSourceBesideProgram();
    void noSoundDeviceSaidOnce();
    void newWindowsOpenApart();

private:
    // Runs pending deleteLater deletions now. Tests can then check through a QPointer that a
    // dropped window has really been destroyed, and cleanup leaves no window queued behind a
    // deleted fixture.
    void deferredDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    Fixture* m_fixture = nullptr;
    // Stays null until a test builds one. Tests that delete it themselves must reset it, because
    // cleanup deletes it again.
    WinMannager* m_manager = nullptr;
    // Counts sound requests made through the player that managerOver installs; no audio is played.
    int m_sounds = 0;
};

// A fresh Fixture per test; the sound counter is reset too, because the player installed by
// managerOver increments this member and it would otherwise carry over from the previous test.
void TestWinMannager::init()
{
    m_fixture = new Fixture;
    m_sounds = 0;
}

void TestWinMannager::cleanup()
{
    delete m_manager;
    m_manager = nullptr;
    deferredDeletes();
    delete m_fixture;
}

namespace {
// Replaces the manager's sound player with a counter, so tests see how many sounds would play
// without needing an audio device. The lambda keeps the raw pointer, so the counter must outlive
// the manager.
WinMannager* managerOver(CountDownManager* store, int* sounds)
{
    auto* manager = new WinMannager(store);
    manager->setSoundPlayer([sounds] { ++*sounds; });
    return manager;
}
} // namespace

// A record with winShow false still gets a window, built hidden, so the manager holds two. The
// window carries its record's winIndex as a property, and a default record is expected to open at
// (100, 100).
void TestWinMannager::loadBuildsEveryRecord()
{
    CountDownItem hidden = record("b");
    hidden.winShow = false;
    hidden.winIndex = 1;
    m_manager = managerOver(m_fixture->load({record("a"), hidden}), &m_sounds);
    m_manager->loadAllItem();
    QCOMPARE(m_manager->windowCount(), 2);
    QVERIFY(m_manager->window("a")->isVisible());
    QVERIFY(!m_manager->window("b")->isVisible());
    QCOMPARE(m_manager->window("b")->property("winIndex").toInt(), 1);
    QCOMPARE(m_manager->window("a")->pos(), QPoint(100, 100));
}

void TestWinMannager::levelChangeRebuilds()
{
    CountDownItem item = record("a");
    item.winIndex = 0;
    CountDownManager* store = m_fixture->load({item});
    m_manager = managerOver(store, &m_sounds);
    m_manager->loadAllItem();
    // A QPointer, so the later checks can tell whether the replaced window has actually been
    // destroyed or only hidden.
    QPointer<WidgetWin> first = m_manager->window("a");

    store->showItem("a", true); // same level: the window stays
    QCOMPARE(m_manager->window("a"), first.data());

    const CountDownItem r = store->getItem("a");
    // Passes 1 where the level goes, right after the time point. The manager must then discard the
    // window and build a new one carrying winIndex 1.
    store->updateItem("a", r.name, r.date, r.timePoint, 1, r.showPopup, r.playSound, 0, r.fontColor, r.fontSize,
                      0, QString(), r.displayModes, QString(), QString(), r.backgroundColor,
                      r.backgroundOpacity, 0, 0);
    WidgetWin* second = m_manager->window("a");
    QVERIFY(second != first.data());
    QCOMPARE(second->property("winIndex").toInt(), 1);
    QVERIFY(second->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QCOMPARE(second->pos(), QPoint(100, 100));
    QVERIFY(second->isVisible());
    // The old window is hidden at once but still alive; it goes only when deferred deletions run.
    QVERIFY(first && !first->isVisible());
    deferredDeletes();
    QVERIFY(!first);
    QCOMPARE(m_manager->windowCount(), 1);
}

// Removing a record removes its window from the lookup and hides it. Until it is destroyed, its
// signals are ignored, and the other record's window is untouched.
void TestWinMannager::deletedRecordLeavesNothing()
{
    CountDownManager* store = m_fixture->load({record("a"), record("b")});
    m_manager = managerOver(store, &m_sounds);
    m_manager->loadAllItem();
    QPointer<WidgetWin> win = m_manager->window("a");
    QSignalSpy popups(m_manager, &WinMannager::deadlineNotice);

    store->deleteItem("a");
    QVERIFY(!m_manager->window("a"));
    QVERIFY(!win->isVisible());
    // Until it is gone, nothing the window says reaches the manager.
    emit win->deadlineNotice("a", "t", "m");
    // A late delete request from the dropped window must not remove b's window, so the count stays
    // 1.
    emit win->deleteCountdown("a");
    deferredDeletes();
    QVERIFY(!win);
    QVERIFY(popups.isEmpty());
    QCOMPARE(m_manager->windowCount(), 1);
    // An unknown id is a no-op.
    store->deleteItem("missing");
    QCOMPARE(m_manager->windowCount(), 1);
}

// All four combinations of the record's two flags. Each flag alone decides its own output: a sound
// for playSound, a deadlineNotice for showPopup.
void TestWinMannager::notices_data()
{
    QTest::addColumn<bool>("playSound");
    QTest::addColumn<bool>("showPopup");

    QTest::newRow("sound and pop-up") << true << true;
    QTest::newRow("pop-up only") << false << true;
    QTest::newRow("sound only") << true << false;
    QTest::newRow("log only") << false << false;
}

void TestWinMannager::notices()
{
    QFETCH(bool, playSound);
    QFETCH(bool, showPopup);
    CountDownItem item = record("a");
    item.playSound = playSound;
    item.showPopup = showPopup;
    CountDownManager* store = m_fixture->load({item});
    m_manager = managerOver(store, &m_sounds);
    m_manager->loadAllItem();
    QSignalSpy popups(m_manager, &WinMannager::deadlineNotice);

    // Moves the fixture clock past the record's end, so the next recalculation crosses it.
    m_fixture->now = at("2025/01/09 00:00:00");
    // Invoked by name through the meta-object. invokeMethod returns false if no such invokable
    // exists, so a renamed slot fails here rather than passing silently.
    QVERIFY(QMetaObject::invokeMethod(m_manager->window("a"), "calcLeftDay"));
    QCOMPARE(m_sounds, playSound ? 1 : 0);
    QCOMPARE(popups.size(), showPopup ? 1 : 0);
    if (showPopup)
        QCOMPARE(popups.first(), (QVariantList{"重要时刻", "【考试】倒计时结束。"}));

    // Re-applied after a change that keeps it noticed, it stays silent.
    store->showItem("a", true);
    // The record now carries its noticed flag. A second crossing after showItem must not sound
    // again, so the count keeps its earlier value.
    QVERIFY(QMetaObject::invokeMethod(m_manager->window("a"), "calcLeftDay"));
    QCOMPARE(m_sounds, playSound ? 1 : 0);
}

// Expected grouping: one record alone gets its own notice. Three ended are named in full; five
// ended name only the first three and end with a marker. Started records add a second line with
// their count. Stepwise loading must give the same single notice as loading everything at once.
void TestWinMannager::whileClosed_data()
{
    QTest::addColumn<int>("ended");
    QTest::addColumn<int>("started");
    QTest::addColumn<QVariantList>("popups");
    QTest::addColumn<int>("perStep"); // windows per loadSome(); 0: loadAllItem()

    QTest::newRow("nothing") << 0 << 0 << QVariantList() << 0;
    QTest::newRow("one ended: its own notice")
        << 1 << 0 << QVariantList{QVariantList{"重要时刻", "【考试0】倒计时结束。"}} << 0;
    QTest::newRow("one started: its own notice")
        << 0 << 1 << QVariantList{QVariantList{"倒计时开始", "【开始0】已到达开始时间！"}} << 0;
    QTest::newRow("three ended: one notice naming them")
        << 3 << 0 << QVariantList{QVariantList{"重要时刻", "3个倒计时已结束：【考试0】【考试1】【考试2】"}} << 0;
    QTest::newRow("five ended, two started")
        << 5 << 2
        << QVariantList{QVariantList{"重要时刻", "5个倒计时已结束：【考试0】【考试1】【考试2】等\n"
                                                 "2个倒计时已到达开始时间。"}}
        << 0;
    QTest::newRow("five ended, two started, built two a step")
        << 5 << 2
        << QVariantList{QVariantList{"重要时刻", "5个倒计时已结束：【考试0】【考试1】【考试2】等\n"
                                                 "2个倒计时已到达开始时间。"}}
        << 2;
    QTest::newRow("one started, built one a step")
        << 0 << 1 << QVariantList{QVariantList{"倒计时开始", "【开始0】已到达开始时间！"}} << 1;
}

// The ended records and the not-yet-started ones (start type 1, custom start 2025/01/07 11:00:00,
// end in 2026) all lie before the clock, as if both moments passed while the program was closed.
// One combined notice and at most one sound are expected. The state written back must keep a
// restart silent.
void TestWinMannager::whileClosed()
{
    QFETCH(int, ended);
    QFETCH(int, started);
    QFETCH(QVariantList, popups);
    QFETCH(int, perStep);
    QList<CountDownItem> items;
    for (int i = 0; i < ended; ++i) {
        CountDownItem item = record(QStringLiteral("e%1").arg(i));
        item.name = QStringLiteral("考试%1").arg(i);
        item.showPopup = true;
        item.playSound = true;
        items << item;
    }
    for (int i = 0; i < started; ++i) {
        CountDownItem item = record(QStringLiteral("s%1").arg(i));
        item.name = QStringLiteral("开始%1").arg(i);
        item.date = QStringLiteral("2026/01/01");
        item.showPopup = true;
        // Started records never ask for sound, so the count depends only on the ended ones.
        item.playSound = false;
        item.startTimeType = 1;
        item.customStartDate = QStringLiteral("2025/01/07 11:00:00");
        item.isStarted = false;
        // Cleared, so the value checked afterwards can only come from the manager's catch-up.
        item.startDateTime.clear();
        items << item;
    }
    // A running one that has not ended gives nothing.
    CountDownItem running = record("r");
    running.date = QStringLiteral("2026/01/01");
    running.showPopup = true;
    items << running;

    CountDownManager* store = m_fixture->load(items);
    m_fixture->now = at("2025/01/09 00:00:00"); // the program was closed over both moments
    m_manager = managerOver(store, &m_sounds);
    // Connected before loading, since notices fire during loadAllItem itself.
    QSignalSpy shown(m_manager, &WinMannager::deadlineNotice);
    if (perStep == 0) {
        m_manager->loadAllItem();
    } else {
        // In steps, the notices wait for the last window.
        m_manager->startLoading();
        // loadSome returns true while records remain. Nothing may be emitted until it reports
        // completion.
        while (m_manager->loadSome(perStep)) {
            QCOMPARE(shown.size(), 0);
            QCOMPARE(m_sounds, 0);
        }
        // Includes the running record r, which gets a window but no notice.
        QCOMPARE(m_manager->windowCount(), items.size());
    }

    QCOMPARE(shown.size(), popups.size());
    for (int i = 0; i < popups.size(); ++i)
        QCOMPARE(shown.at(i), popups.at(i).toList());
    // One sound for all ended records, not one each: five ended still count 1.
    QCOMPARE(m_sounds, ended > 0 ? 1 : 0);
    for (int i = 0; i < ended; ++i)
        QVERIFY(store->getItem(QStringLiteral("e%1").arg(i)).noticed);
    for (int i = 0; i < started; ++i) {
        // Recorded as started at its own moment, as if the program had run.
        const CountDownItem item = store->getItem(QStringLiteral("s%1").arg(i));
        QVERIFY(item.isStarted);
        QCOMPARE(item.startDateTime, QStringLiteral("2025/01/07 11:00:00"));
    }

    // Once given, never again: a second start of the program stays silent.
    store->flush();
    delete m_manager;
    deferredDeletes();
    shown.clear();
    m_sounds = 0;
    // A stack object, so the manager built over it is deleted and nulled below before the function
    // returns; cleanup then deletes nothing.
    CountDownManager reread(m_fixture->path());
    reread.setClock([this] { return m_fixture->now; });
    m_manager = managerOver(&reread, &m_sounds);
    QSignalSpy again(m_manager, &WinMannager::deadlineNotice);
    m_manager->loadAllItem();
    QCOMPARE(again.size(), 0);
    QCOMPARE(m_sounds, 0);
    delete m_manager;
    m_manager = nullptr;
    deferredDeletes();
}

// startLoading builds no window, and loadSome builds them in record order. A record deleted before
// its step is skipped without using up the step: the same call builds c and, with nothing left,
// returns false.
void TestWinMannager::stepsSkipWhatWasDeleted()
{
    CountDownManager* store = m_fixture->load({record("a"), record("b"), record("c")});
    m_manager = managerOver(store, &m_sounds);
    m_manager->startLoading();
    QCOMPARE(m_manager->windowCount(), 0);
    const QList<CountDownItem> all = store->getAll();
    QVERIFY(m_manager->loadSome(1));
    QCOMPARE(m_manager->windowCount(), 1);
    QVERIFY(m_manager->window(all.at(0).uuid)); // in record order

    store->deleteItem(all.at(1).uuid);
    QVERIFY(!m_manager->loadSome(1)); // the deleted one is passed over
    QCOMPARE(m_manager->windowCount(), 2);
    QVERIFY(!m_manager->window(all.at(1).uuid));
    QVERIFY(m_manager->window(all.at(2).uuid));
    QVERIFY(!m_manager->loadSome(1)); // nothing left to do
    QCOMPARE(m_manager->windowCount(), 2);
}

void TestWinMannager::hidingPaths()
{
    CountDownManager* store = m_fixture->load({record("a")});
    m_manager = managerOver(store, &m_sounds);
    // Routes the permanent hide through the store. Without this connection winShow would stay
    // true.
    connect(m_manager, &WinMannager::windowShowAways, store, &CountDownManager::showItem);
    m_manager->loadAllItem();
    WidgetWin* win = m_manager->window("a");
    QSignalSpy tmp(m_manager, &WinMannager::windowShowTmp);
    QSignalSpy deletes(m_manager, &WinMannager::deleteCountdown);

    // Opens the window's operation menu and clicks the push button whose text matches. It returns
    // false when no button matches, so a renamed entry fails the QVERIFY.
    const auto choose = [win](const QString& text) {
        win->showOperationMenu();
        const auto items = win->operationMenu()->findChildren<QPushButton*>();
        for (QPushButton* button : items) {
            if (button->text() == text) {
                button->click();
                return true;
            }
        }
        return false;
    };

    // Temporary hide: the window only reports it with windowShowTmp(a, false); the record still
    // says shown, so a restart shows it again.
    QVERIFY(choose(QStringLiteral("临时隐藏，重启恢复")));
    QCOMPARE(tmp.size(), 1);
    QCOMPARE(tmp.first(), (QVariantList{"a", false}));
    QVERIFY(!win->isVisible());
    QVERIFY(store->getItem("a").winShow);

    store->showItem("a", true);
    QVERIFY(win->isVisible());
    // Permanent hide writes winShow false and keeps the same window object rather than rebuilding.
    QVERIFY(choose(QStringLiteral("隐藏倒计时")));
    QVERIFY(!store->getItem("a").winShow);
    QVERIFY(!win->isVisible());
    QCOMPARE(m_manager->window("a"), win);

    // Deleting asks first, in the program's own dialog over the window.
    const auto answer = [win](const QString& text) {
        for (auto* question : win->findChildren<CustomWidgetDialog*>(QStringLiteral("questionDialog"))) {
            if (!question->isVisible())
                continue; // answered before, deleted later
            for (QPushButton* button : question->findChildren<QPushButton*>()) {
                if (button->text() == text) {
                    button->click();
                    return true;
                }
            }
        }
        return false;
    };
    QVERIFY(choose(QStringLiteral("删除倒计时")));
    QVERIFY(answer(QStringLiteral("取消")));
    QCOMPARE(deletes.size(), 0);
    // With the question open, nothing is emitted until it is answered.
    QVERIFY(choose(QStringLiteral("删除倒计时")));
    QCOMPARE(deletes.size(), 0);
    QVERIFY(answer(QStringLiteral("删除")));
    QCOMPARE(deletes.size(), 1);
    QCOMPARE(deletes.first().first().toString(), QStringLiteral("a"));
}

// No loadAllItem here: refreshing a record that has no window makes the manager build it, visible.
// showItem on an unknown id builds nothing.
void TestWinMannager::updateWithoutWindowBuildsIt()
{
    CountDownManager* store = m_fixture->load({record("a")});
    m_manager = managerOver(store, &m_sounds);
    store->refreshItem("a");
    QVERIFY(m_manager->window("a"));
    QVERIFY(m_manager->window("a")->isVisible());
    store->showItem("missing", true);
    QCOMPARE(m_manager->windowCount(), 1);
}

// The sound is looked up in a sounds folder beside the executable, as a local-file URL.
void TestWinMannager::soundSourceBesideProgram()
{
    QCOMPARE(WinMannager::soundSource(),
             QUrl::fromLocalFile(QCoreApplication::applicationDirPath() + "/sounds/notification.wav"));
}

namespace {
QStringList g_warnings;
// Keeps warnings only and does not pass any message on, so nothing is printed while it is
// installed.
void keepWarnings(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type == QtWarningMsg)
        g_warnings << text;
}
} // namespace

// Runs only on machines without a default output device and uses the manager's own player. Three
// notices still produce three pop-ups, but the missing device is reported in a single warning.
void TestWinMannager::noSoundDeviceSaidOnce()
{
    if (!QAudioDeviceInfo::defaultOutputDevice().isNull())
        QSKIP("this machine has a sound device");
    CountDownItem item = record("a");
    item.playSound = true;
    item.showPopup = true;
    m_manager = new WinMannager(m_fixture->load({item})); // the real sound
    m_manager->loadAllItem();
    QSignalSpy popups(m_manager, &WinMannager::deadlineNotice);
    g_warnings.clear();
    // Installed only around the three emits and then restored, so later output goes to the
    // previous handler.
    const QtMessageHandler previous = qInstallMessageHandler(keepWarnings);
    for (int i = 0; i < 3; ++i)
        emit m_manager->window("a")->deadlineNotice("a", QStringLiteral("提前提醒"), QStringLiteral("x"));
    qInstallMessageHandler(previous);
    QCOMPARE(popups.size(), 3); // the notices themselves go on
    QCOMPARE(g_warnings.filter("sound"), QStringList{"no sound device: notices are given without sound"});
}

// A stored position is kept as it is. Each added record gets a window placed inside the given
// area, clear of every earlier frame, and that place is written to its record.
void TestWinMannager::newWindowsOpenApart()
{
    CountDownItem stored = record("a");
    stored.winPos = QPoint(700, 40);
    CountDownManager* store = m_fixture->load({ stored });
    m_manager = managerOver(store, &m_sounds);
    const QRect area(0, 0, 1920, 1040);
    // A fixed 1920×1040 area, so placement does not depend on the screens of the machine running
    // the test.
    m_manager->setNewWindowArea([area] { return area; });
    m_manager->loadAllItem();
    QCOMPARE(m_manager->window("a")->pos(), QPoint(700, 40));

    QVector<QRect> taken { m_manager->window("a")->frameGeometry() };
    for (int i = 0; i < 3; ++i) {
        // addItem alone makes the manager build and show the window; no load call is needed.
        const CountDownItem item = store->addItem(QStringLiteral("新的 %1").arg(i), QStringLiteral("2025/12/31"),
            QStringLiteral("18:00:00"), 2, true, false, 0, QStringLiteral("#ffffff"), 39, 0, QString(),
            { QStringLiteral("0"), QStringLiteral("4") }, QStringLiteral("系统默认"), QString(),
            QStringLiteral("#000000"), 12, 0, 0);
        WidgetWin* win = m_manager->window(item.uuid);
        QVERIFY(win && win->isVisible());
        const QRect frame = win->frameGeometry();
        QVERIFY(area.contains(frame));
        for (const QRect& other : qAsConst(taken))
            QVERIFY2(!frame.intersects(other), qPrintable(QStringLiteral("new window %1 overlaps").arg(i)));
        taken << frame;
        // The place is the record's: the next start opens it there.
        QCOMPARE(store->getItem(item.uuid).winPos, frame.topLeft());
    }
    QCOMPARE(store->getItem("a").winPos, QPoint(700, 40));
}

// A full application object, because the windows are widgets.
QTEST_MAIN(TestWinMannager)
#include "tst_winmannager.moc"

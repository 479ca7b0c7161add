// One window per pomodoro, following the store: built, re-applied, rebuilt
// for another display level, shown and hidden, told of task changes, and
// its notices turned into a sound and a pop-up request.
#include "countdowncard.h"
#include "customwidgetdialog.h"
#include "pomodorowindowfixture.h"
#include "pomodorowinmanager.h"
#include "screenareas.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

using namespace pomodorowindows;

class TestPomodoroWinManager : public QObject
{
    Q_OBJECT

private slots:
    void oneWindowPerRecord();
    void nameChangeKeepsTheRunningWindow();
    void levelChangeRebuildsTheWindow();
    void showAndHideKeepTheTimer();
    void noticeRouting_data();
    void noticeRouting();
    void taskNoticesReachTheWindow();
    void deleteFromTheMenuAsksForTheDeletion();
    void newWindowsOpenApart();

private:
    // Each test builds its own Setup, so no window, counter or record carries over between tests.
    // Members are initialized in declaration order, which is why the fixture is declared before
    // the manager that is given its store pointer.
    struct Setup
    {
        Fixture f;
        PomodoroWinManager manager { f.store.get() };
        // Counts calls of the sound player installed in the constructor, so tests can check sounds
        // without playing any audio.
        int sounds = 0;
        Setup()
        {
            // The clock and sound player are set before any test adds a record. The lambda
            // captures this, so a Setup must stay where it was built.
            manager.setClock(f.clock());
            manager.setSoundPlayer([this] { ++sounds; });
        }
    };
    // updateItem takes every field, so all of them are read back from the stored record and only
    // the name and the window level differ from what is stored.
    static void update(Fixture& f, const QString& uuid, const QString& name, int winIndex)
    {
        const PomodoroItem i = f.store->getItem(uuid);
        f.store->updateItem(uuid, name, i.executionType, i.cycleType, i.cycleTime, i.cycleDay, i.cycleWeekDay,
            i.cycleMonth, i.fixedDateTime, i.autoStartNext, i.showPopup, i.playSound, i.advanceMinutes,
            i.fontFamily, i.bgColor, i.bgOpacity, i.fontSize, i.fontColor, winIndex);
    }
};

void TestPomodoroWinManager::oneWindowPerRecord()
{
    Setup s;
    const QString first = s.f.add();
    // Adding a record to the store is enough for the manager to build and show its window; no load
    // call is needed.
    QCOMPARE(s.manager.windowCount(), 1);
    QVERIFY(s.manager.window(first)->isVisible());
    // Loading twice reuses the existing window instead of adding one per call.
    s.manager.loadAllItem();
    s.manager.loadAllItem();
    QCOMPARE(s.manager.windowCount(), 1);
    // Deleting the record removes its window, and looking up that uuid then gives null.
    s.f.store->deleteItem(first);
    QCOMPARE(s.manager.windowCount(), 0);
    QVERIFY(!s.manager.window(first));
}

void TestPomodoroWinManager::nameChangeKeepsTheRunningWindow()
{
    Setup s;
    const QString uuid = s.f.add();
    PomodoroWidgetWin* win = s.manager.window(uuid);
    win->startButton()->click();
    // Only the name differs here; the level stays at 2, which the test treats as the record's
    // current level, so the same window must stay and keep running.
    update(s.f, uuid, QStringLiteral("新名字"), 2);
    QCOMPARE(s.manager.window(uuid), win);
    QVERIFY(s.f.store->findItem(uuid)->timer.isRunning());
    QCOMPARE(win->windowTitle(), QStringLiteral("倒计时:新名字"));
}

void TestPomodoroWinManager::levelChangeRebuildsTheWindow()
{
    Setup s;
    const QString uuid = s.f.add();
    // A QPointer, so the last check can see the old window turn null once it is destroyed.
    QPointer<PomodoroWidgetWin> old = s.manager.window(uuid);
    // Moving to level 1 replaces the window instead of changing it in place, yet the record still
    // maps to a single window.
    update(s.f, uuid, QStringLiteral("专注"), 1);
    PomodoroWidgetWin* rebuilt = s.manager.window(uuid);
    QVERIFY(rebuilt && rebuilt != old);
    // The rebuilt window carries its level as the dynamic property "winIndex".
    QCOMPARE(rebuilt->property("winIndex").toInt(), 1);
    QCOMPARE(s.manager.windowCount(), 1);
    QTRY_VERIFY(!old); // deleted later
}

void TestPomodoroWinManager::showAndHideKeepTheTimer()
{
    Setup s;
    const QString uuid = s.f.add();
    PomodoroWidgetWin* win = s.manager.window(uuid);
    win->startButton()->click();
    // Hiding through the store hides the window without destroying it or stopping its timer.
    s.f.store->showItem(uuid, false);
    QVERIFY(!win->isVisible());
    // Time comes from the clock set in Setup, so the clock is moved on one minute and the window
    // is ticked by hand.
    s.f.advance(60 * 1000);
    win->tick();
    s.f.store->showItem(uuid, true);
    QCOMPARE(s.manager.window(uuid), win);
    QVERIFY(win->isVisible());
    // The timer counted while hidden: a 00:25:00 start less the one minute gives 00:24:00.
    QCOMPARE(win->cards().at(PomodoroWidgetWin::TimeCard)->value(), QStringLiteral("00:24:00"));
}

void TestPomodoroWinManager::noticeRouting_data()
{
    QTest::addColumn<bool>("popup");
    QTest::addColumn<bool>("sound");
    QTest::newRow("sound only") << false << true;
    QTest::newRow("pop-up only") << true << false;
    QTest::newRow("both") << true << true;
}

void TestPomodoroWinManager::noticeRouting()
{
    QFETCH(bool, popup);
    QFETCH(bool, sound);
    Setup s;
    Options o;
    o.showPopup = popup;
    o.playSound = sound;
    // A single task of length 1 with auto-start off, so the one-minute advance below ends it and
    // nothing starts after it.
    o.tasks = { { QStringLiteral("一"), 1 } };
    o.autoStartNext = false;
    const QString uuid = s.f.add(o);
    // Created before the start, so any notice raised by the finish is caught.
    QSignalSpy notices(&s.manager, &PomodoroWinManager::deadlineNotice);
    PomodoroWidgetWin* win = s.manager.window(uuid);
    win->startButton()->click();
    s.f.advance(60 * 1000);
    win->tick();
    // The sound goes through the player counted in Setup, while a pop-up is not shown here but
    // requested through deadlineNotice with a title and a text.
    QCOMPARE(s.sounds, sound ? 1 : 0);
    QCOMPARE(notices.size(), popup ? 1 : 0);
    if (popup)
        QCOMPARE(
            notices.first(), (QVariantList { QStringLiteral("提醒"), QStringLiteral("【专注】任务结束") }));
}

void TestPomodoroWinManager::taskNoticesReachTheWindow()
{
    Setup s;
    const QString uuid = s.f.add();
    PomodoroWidgetWin* win = s.manager.window(uuid);
    // The badge shows the current task's position over the task count.
    QCOMPARE(win->taskBadge()->text(), QStringLiteral("1/2"));
    // Task changes made through the store reach the window that is already open.
    s.f.store->addTask(uuid, QStringLiteral("三"), 15, QString());
    QCOMPARE(win->taskBadge()->text(), QStringLiteral("1/3"));
    const PomodoroItem item = s.f.store->getItem(uuid);
    // The copy was taken before any change, so tasks.at(0).uuid still names the first task for the
    // deletion below.
    s.f.store->updateTask(uuid, item.tasks.at(0).uuid, QStringLiteral("改名"), 25, QString());
    QCOMPARE(win->cards().at(PomodoroWidgetWin::TaskCard)->value(), QStringLiteral("改名"));
    s.f.store->deleteTask(uuid, item.tasks.at(0).uuid);
    QCOMPARE(win->taskBadge()->text(), QStringLiteral("1/2"));
    QCOMPARE(win->cards().at(PomodoroWidgetWin::TaskCard)->value(), QStringLiteral("休息"));
}

void TestPomodoroWinManager::deleteFromTheMenuAsksForTheDeletion()
{
    Setup s;
    const QString uuid = s.f.add();
    // Only the request signal is checked; the window itself does not remove the record.
    QSignalSpy asked(&s.manager, &PomodoroWinManager::deletePomodoro);
    PomodoroWidgetWin* win = s.manager.window(uuid);
    win->show();
    win->showOperationMenu();
    const QList<QPushButton*> items = win->operationMenu()->contentWidget()->findChildren<QPushButton*>();
    // The menu holds four buttons, and the fourth is the delete entry.
    QCOMPARE(items.size(), 4);
    QCOMPARE(items.at(3)->text(), QStringLiteral("删除计时器"));
    items.at(3)->click();
    // Deleting asks first, in the program's own dialog over the window.
    QCOMPARE(asked.size(), 0);
    // Clicks the button with the given text in a visible question dialog and returns false when
    // none is found, which fails the QVERIFY that calls it.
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
    QVERIFY(answer(QStringLiteral("取消")));
    QCOMPARE(asked.size(), 0);
    // After cancelling, no request was sent and the record is still in the store.
    QVERIFY(s.f.store->findItem(uuid));
    // The menu is opened again and its buttons fetched anew rather than reused from the first
    // list.
    win->showOperationMenu();
    const QList<QPushButton*> again = win->operationMenu()->contentWidget()->findChildren<QPushButton*>();
    again.at(3)->click();
    QCOMPARE(asked.size(), 0);
    // Only confirming sends the request: exactly once, carrying the record's uuid.
    QVERIFY(answer(QStringLiteral("删除")));
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked.first(), QVariantList { uuid });
}

void TestPomodoroWinManager::newWindowsOpenApart()
{
    Setup s;
    // New windows must fall inside this area.
    const QRect area(0, 0, 1920, 1040);
    s.manager.setNewWindowArea([area] { return area; });
    // The screen the windows are placed on (a window is kept on its screen).
    ScreenAreas::setSource([area] { return QVector<ScreenArea> { { QRect(0, 0, 1920, 1080), area } }; });
    QVector<QRect> taken;
    QStringList uuids;
    for (int i = 0; i < 3; ++i) {
        Options o;
        o.name = QStringLiteral("专注 %1").arg(i);
        const QString uuid = s.f.add(o);
        PomodoroWidgetWin* win = s.manager.window(uuid);
        QVERIFY(win && win->isVisible());
        // The frame geometry includes the window frame, so containment and overlap are checked on
        // the whole window.
        const QRect frame = win->frameGeometry();
        QVERIFY(area.contains(frame));
        for (const QRect& other : qAsConst(taken))
            QVERIFY2(!frame.intersects(other), qPrintable(QStringLiteral("new window %1 overlaps").arg(i)));
        taken << frame;
        // The place is the record's: the next start opens it there.
        QCOMPARE(s.f.store->getItem(uuid).winPos, frame.topLeft());
        uuids << uuid;
    }

    // A stored place is kept: by a rebuild for another level and by loading.
    s.f.store->setWinPos(uuids.first(), QPoint(700, 40));
    // The same name at level 1 forces a rebuild, which must reuse the stored place.
    update(s.f, uuids.first(), QStringLiteral("专注 0"), 1);
    QCOMPARE(s.manager.window(uuids.first())->pos(), QPoint(700, 40));
    QCOMPARE(s.f.store->getItem(uuids.first()).winPos, QPoint(700, 40));
    // A second Setup with its own store, so a manager created afterwards meets a record whose
    // place was stored before it existed.
    Setup loaded;
    const QString stored = loaded.f.add();
    loaded.f.store->setWinPos(stored, QPoint(650, 30));
    // Created after the record was added, so it is loadAllItem, not an add, that builds this
    // window.
    PomodoroWinManager later(loaded.f.store.get());
    later.setNewWindowArea([area] { return area; });
    later.loadAllItem();
    QCOMPARE(later.window(stored)->pos(), QPoint(650, 30));
    // The screen source is static, so it is reset here to keep it from reaching later tests.
    ScreenAreas::setSource({});
}

QTEST_MAIN(TestPomodoroWinManager)
#include "tst_pomodorowinmanager.moc"

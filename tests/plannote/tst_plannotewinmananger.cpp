// The plan-note window manager: when the window exists, when it is kept and
// when it is replaced.
#include "plannotewidgetwin.h"
#include "plannotewinmananger.h"
#include "planwindowfixture.h"
#include "screenareas.h"

#include <QLabel>
#include <QPointer>
#include <QTest>

// Each test builds its own fixture and manager; the manager reads the settings to decide whether
// there is a plan window, whether showWin keeps it, and when a change of display level replaces
// it.
class TestPlanNoteWinMananger : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void noWindowWhileTheDisplayIsOff();
    void unchangedLevelKeepsTheWindow();
    void changedLevelReplacesTheWindow();
    void displayOffHidesButKeeps();
    void firstWindowFindsAFreePlace();
    void cleanupTestCase();
};

void TestPlanNoteWinMananger::initTestCase()
{
    // One fixed 1920x1080 screen for every test here, so the positions checked below do not depend
    // on the machine.
    ScreenAreas::setSource([] {
        return QVector<ScreenArea> { { QRect(0, 0, 1920, 1080), QRect(0, 0, 1920, 1040) } };
    });
}

void TestPlanNoteWinMananger::cleanupTestCase()
{
    ScreenAreas::setSource({});
}

void TestPlanNoteWinMananger::noWindowWhileTheDisplayIsOff()
{
    PlanWindowFixture f;
    PlanNoteWinMananger manager(f.store.get(), f.settings.get());
    // Desktop display has not been switched on, so startup makes no window.
    manager.createAtStartup();
    QVERIFY(!manager.window());

    f.settings->setDesktopDisplay(true);
    // Once the setting is on, showWin makes the window; winIndex follows the display level, 0 here
    // since none was set.
    manager.showWin();
    QVERIFY(manager.window());
    QVERIFY(manager.window()->isVisible());
    QCOMPARE(manager.window()->property("winIndex").toInt(), 0);
}

void TestPlanNoteWinMananger::unchangedLevelKeepsTheWindow()
{
    PlanWindowFixture f;
    f.settings->setDesktopDisplay(true);
    // Level 2 with a saved position; startup places the window there.
    f.settings->setDisplayLevel(2);
    f.settings->setWinPos(QPoint(300, 200));
    PlanNoteWinMananger manager(f.store.get(), f.settings.get());
    manager.createAtStartup();
    QPointer<PlanNoteWidgetWin> first = manager.window();
    QVERIFY(first && first->isVisible());
    QCOMPARE(first->pos(), QPoint(300, 200));
    // Moved after startup; a showWin at the same level must leave it there.
    first->move(500, 250); // dragged since

    f.settings->setDesktopTitle(QStringLiteral("今天要做"));
    f.settings->setFontColor(QStringLiteral("#000000"));
    // The title and colour change without a level change, so the same window is updated in place.
    manager.showWin();
    QCOMPARE(manager.window(), first.data());
    QCOMPARE(first->pos(), QPoint(500, 250));
    QCOMPARE(first->titleLabel()->text(), QStringLiteral("今天要做"));
    // The window title is the fixed prefix 倒计时: followed by the desktop title.
    QCOMPARE(first->windowTitle(), QStringLiteral("倒计时:今天要做"));
    QVERIFY(first->usesDarkListStyle());
}

void TestPlanNoteWinMananger::changedLevelReplacesTheWindow()
{
    PlanWindowFixture f;
    f.settings->setDesktopDisplay(true);
    f.settings->setWinPos(QPoint(120, 80));
    PlanNoteWinMananger manager(f.store.get(), f.settings.get());
    manager.createAtStartup();
    QPointer<PlanNoteWidgetWin> first = manager.window();
    QVERIFY(first);

    // A new level makes a new window with that winIndex, stay-on-top flags for level 1, and the
    // saved position.
    f.settings->setDisplayLevel(1);
    manager.showWin();
    QVERIFY(manager.window() != first.data());
    QCOMPARE(manager.window()->property("winIndex").toInt(), 1);
    QVERIFY(manager.window()->windowFlags() & Qt::WindowStaysOnTopHint);
    QCOMPARE(manager.window()->pos(), QPoint(120, 80));
    QVERIFY(manager.window()->isVisible());
    // QTRY_VERIFY keeps running the event loop until the old window's pending deletion has run.
    QTRY_VERIFY(!first); // deferred deletion
}

void TestPlanNoteWinMananger::displayOffHidesButKeeps()
{
    PlanWindowFixture f;
    f.settings->setDesktopDisplay(true);
    PlanNoteWinMananger manager(f.store.get(), f.settings.get());
    manager.createAtStartup();
    QPointer<PlanNoteWidgetWin> window = manager.window();
    // Turning display off hides the window but keeps the same object, so turning it on again shows
    // it without a rebuild.
    f.settings->setDesktopDisplay(false);
    manager.showWin();
    QCOMPARE(manager.window(), window.data());
    QVERIFY(!window->isVisible());
    f.settings->setDesktopDisplay(true);
    manager.showWin();
    QVERIFY(window->isVisible());
}

// A window that never had a place opens in a free one on the given screen,
// not at the screen's corner over the countdown windows, and keeps it.
void TestPlanNoteWinMananger::firstWindowFindsAFreePlace()
{
    const QRect area(0, 0, 1920, 1040);
    PlanWindowFixture f;
    f.settings->setDesktopDisplay(true);
    QVERIFY(!f.settings->hasWinPos());
    PlanNoteWinMananger manager(f.store.get(), f.settings.get());
    // The area for a new window comes from this function, here the fixed rect, instead of the
    // screen lookup.
    manager.setNewWindowArea([area] { return area; });
    manager.createAtStartup();
    PlanNoteWidgetWin* win = manager.window();
    QVERIFY(win && win->isVisible());
    QVERIFY(area.contains(win->frameGeometry()));
    // Any free place will do, but not the area's top-left corner.
    QVERIFY2(win->pos() != QPoint(0, 0), "opened at the screen's corner");
    // The chosen place is saved to settings at once, so later windows reuse it.
    QVERIFY(f.settings->hasWinPos());
    QCOMPARE(f.settings->winPos(), win->pos());

    // Replaced (another level), it stays where it was.
    const QPoint placed = win->pos();
    // Level 2 replaces the window, and the new one opens at the saved place.
    f.settings->setDisplayLevel(2);
    manager.showWin();
    QCOMPARE(manager.window()->pos(), placed);
}

QTEST_MAIN(TestPlanNoteWinMananger)
#include "tst_plannotewinmananger.moc"

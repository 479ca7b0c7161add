/*
 * Tests FakeDesktopWin, a frameless desktop window, against a fake screen layout installed through
 * ScreenAreas::setSource and a FakeAttachment that records native reparenting calls. init gives
 * every test function a fresh window and attachment over the two-screen layout, and cleanup
 * deletes the window and clears the source, so no state carries over between functions. The
 * showWindow and drag helpers place the window and move it with real mouse events. The tests cover
 * window levels, saved positions, snapping after a drag, hiding at screen edges, the idle timer,
 * full screen, tool buttons and tooltips, the operation menu, tracked pop-ups and the painted
 * background.
 */
#include "customwidgetdialog.h"
#include "fakedesktop.h"
#include "simpletooltip.h"

#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include <algorithm>

class TestDesktopWidgetWin : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void levels_data();
    void levels();
    void moveToSavedPos_data();
    void moveToSavedPos();
    void dragSnapsAndClamps_data();
    void dragSnapsAndClamps();
    void shrinkAndRestore_data();
    void shrinkAndRestore();
    void shrinkNeedsSettingAndVisibility();
    void idleTimerShrinksAfterLeave();
    void fullScreenEnterLeave();
    void fullScreenOnTheWindowsOwnScreen();
    void fullScreenMakesFrameInert();
    void toolButtonsAndTips();
    void menuFirstItemFollowsSetting_data();
    void menuFirstItemFollowsSetting();
    void menuReplacedAndPlaced();
    void menuItemsAct();
    void menuClosesOnOutsidePress();
    void menuClosesWithEscape();
    void menuHidesTheButtonsTip();
    void rightClickOpensTheMenu();
    void trackedPopupClosesLikeTheMenu();
    void paintsRoundedTranslucentBackground();
    void backgroundLooksAsTwoFills_data();
    void backgroundLooksAsTwoFills();

private:
    FakeDesktopWin* showWindow(const QPoint& pos);
    void drag(FakeDesktopWin* win, const QPoint& delta);

    // The levels test sets the attachment's host and reads back its parentCalls, which are pairs
    // of window handle and parent handle.
    FakeAttachment m_attachment;
    // Created in init and deleted in cleanup, so each test function gets its own window.
    FakeDesktopWin* m_win = nullptr;
};

void TestDesktopWidgetWin::init()
{
    // The screen source is set before the window is built, so the window sees the two-screen
    // layout from the start.
    ScreenAreas::setSource(twoScreens);
    m_attachment = FakeAttachment();
    m_win = new FakeDesktopWin;
    m_win->setDesktopAttachment(&m_attachment);
}

void TestDesktopWidgetWin::cleanup()
{
    delete m_win;
    m_win = nullptr;
    // Clearing the source keeps one test function's screen layout out of the next.
    ScreenAreas::setSource({});
}

FakeDesktopWin* TestDesktopWidgetWin::showWindow(const QPoint& pos)
{
    // Moving before show makes the first exposure happen at the wanted position.
    m_win->move(pos);
    m_win->show();
    // A window that is never exposed only logs a warning, and the test goes on.
    if (!QTest::qWaitForWindowExposed(m_win))
        qWarning("window not exposed");
    return m_win;
}

void TestDesktopWidgetWin::drag(FakeDesktopWin* win, const QPoint& delta)
{
    // Through the window: the widget overload of mouseMove only moves the
    // cursor, without the held button.
    const QPoint grip(10, 10);
    QWindow* window = win->windowHandle();
    // The grip at (10, 10) must lie in the window's draggable area.
    QTest::mousePress(window, Qt::LeftButton, {}, grip);
    QTest::mouseMove(window, grip + delta);
    // The window has followed the pointer, so in window coordinates the release lands on the grip
    // again.
    QTest::mouseRelease(window, Qt::LeftButton, {}, grip);
}

void TestDesktopWidgetWin::levels_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<quintptr>("host");
    QTest::addColumn<bool>("tool");
    QTest::addColumn<bool>("onTop");
    QTest::addColumn<bool>("onBottom");
    QTest::addColumn<bool>("reparented");
    QTest::addColumn<quintptr>("nativeParent");

    // Level 0 is a tool window kept at the bottom and is reparented to the host when the host is
    // non-zero. With a zero host no reparenting call is made.
    QTest::newRow("desktop, icon host found") << 0 << quintptr(0x1234) << true << false << true << true << quintptr(0x1234);
    QTest::newRow("desktop, no icon host") << 0 << quintptr(0) << true << false << true << false << quintptr(0);
    // Levels 1 and 2 and any other index are reparented with a zero parent, and only level 1 is a
    // tool window that stays on top.
    QTest::newRow("stay on top") << 1 << quintptr(0x1234) << true << true << false << true << quintptr(0);
    QTest::newRow("normal") << 2 << quintptr(0x1234) << false << false << false << true << quintptr(0);
    // An index outside 0 to 2 behaves as level 2 but is still stored as given in the winIndex
    // property.
    QTest::newRow("unknown level is normal") << 7 << quintptr(0x1234) << false << false << false << true << quintptr(0);
}

void TestDesktopWidgetWin::levels()
{
    QFETCH(int, level);
    QFETCH(quintptr, host);
    QFETCH(bool, tool);
    QFETCH(bool, onTop);
    QFETCH(bool, onBottom);
    QFETCH(bool, reparented);
    QFETCH(quintptr, nativeParent);
    m_attachment.host = host;
    // Start from another level so that stale flag bits would show.
    m_win->applyWindowIndex(level == 0 ? 1 : 0);
    // Dropping the calls made by the first switch leaves only those of the switch under test.
    m_attachment.parentCalls.clear();

    m_win->applyWindowIndex(level);

    const Qt::WindowFlags flags = m_win->windowFlags();
    QCOMPARE(m_win->property("winIndex").toInt(), level);
    QVERIFY(m_win->isWindow());
    QVERIFY(flags.testFlag(Qt::FramelessWindowHint));
    QCOMPARE((flags & Qt::WindowType_Mask) == Qt::Tool, tool);
    // A window that is not a tool window must have exactly the plain Window type.
    if (!tool)
        QCOMPARE(flags & Qt::WindowType_Mask, Qt::Window);
    QCOMPARE(flags.testFlag(Qt::WindowStaysOnTopHint), onTop);
    QCOMPARE(flags.testFlag(Qt::WindowStaysOnBottomHint), onBottom);
    if (reparented) {
        QCOMPARE(m_attachment.parentCalls.size(), 1);
        // Each recorded call pairs the window's own native id with the parent handle it was given.
        QCOMPARE(m_attachment.parentCalls.first().first, quintptr(m_win->winId()));
        QCOMPARE(m_attachment.parentCalls.first().second, nativeParent);
    } else {
        QVERIFY(m_attachment.parentCalls.isEmpty());
    }
}

void TestDesktopWidgetWin::moveToSavedPos_data()
{
    QTest::addColumn<QPoint>("saved");
    QTest::addColumn<QPoint>("expected");

    // The window is 300 wide, so a saved x of −250 still leaves x 0 to 49 on the primary screen
    // and is kept.
    QTest::newRow("on the primary screen") << QPoint(100, 200) << QPoint(100, 200);
    QTest::newRow("on the second screen") << QPoint(2500, 300) << QPoint(2500, 300);
    QTest::newRow("partly on a screen") << QPoint(-250, 300) << QPoint(-250, 300);
    // A position on no screen, whether to the right of both or below them, falls back to (0, 0).
    QTest::newRow("on a screen that is gone") << QPoint(4000, 300) << QPoint(0, 0);
    QTest::newRow("below every screen") << QPoint(500, 2000) << QPoint(0, 0);
}

void TestDesktopWidgetWin::moveToSavedPos()
{
    QFETCH(QPoint, saved);
    // The window need not be shown, because the check reads its frame geometry.
    m_win->moveToSavedPos(saved);
    QTEST(m_win->frameGeometry().topLeft(), "expected");
}

void TestDesktopWidgetWin::dragSnapsAndClamps_data()
{
    // The window is 300 × 180; the primary's available area ends at
    // x 1919, y 1039; the second screen spans x 1920 … 3199, y 0 … 1023.
    QTest::addColumn<QPoint>("drop");
    QTest::addColumn<QPoint>("expected");

    // Gaps under 30 px snap. At x 1591 the right edge is at 1890, 29 px short of 1920, so the
    // window moves to 1920 − 300 = 1620.
    QTest::newRow("29 px from the right snaps") << QPoint(1591, 400) << QPoint(1620, 400);
    QTest::newRow("30 px from the right stays") << QPoint(1590, 400) << QPoint(1590, 400);
    QTest::newRow("29 px from the left snaps") << QPoint(29, 400) << QPoint(0, 400);
    QTest::newRow("30 px from the left stays") << QPoint(30, 400) << QPoint(30, 400);
    QTest::newRow("29 px from the top snaps") << QPoint(500, 29) << QPoint(500, 0);
    // The available area ends at y 1039. A window at y 831 with height 180 ends 29 px short of it,
    // so it snaps to 1040 − 180 = 860.
    QTest::newRow("29 px above the task bar snaps") << QPoint(500, 831) << QPoint(500, 860);
    QTest::newRow("30 px above the task bar stays") << QPoint(500, 830) << QPoint(500, 830);
    QTest::newRow("corner snaps both ways") << QPoint(20, 845) << QPoint(0, 860);
    // A window reaching into the task bar or past an edge is clamped back inside the available
    // area.
    QTest::newRow("over the task bar is pulled up") << QPoint(500, 950) << QPoint(500, 860);
    QTest::newRow("over the left edge is pulled in") << QPoint(-100, 400) << QPoint(0, 400);
    QTest::newRow("above the top is pulled down") << QPoint(500, -90) << QPoint(500, 0);
    // On the second screen, snapping uses that screen's own left edge at 1920. A window at x 3000
    // that is 300 wide passes its right edge at 3199, so it is clamped to 3200 − 300 = 2900.
    QTest::newRow("second screen snaps to its own edge") << QPoint(1940, 400) << QPoint(1920, 400);
    QTest::newRow("second screen keeps it there") << QPoint(2500, 400) << QPoint(2500, 400);
    QTest::newRow("second screen clamps at its right") << QPoint(3000, 400) << QPoint(2900, 400);
}

void TestDesktopWidgetWin::dragSnapsAndClamps()
{
    QFETCH(QPoint, drop);
    QFETCH(QPoint, expected);
    const QPoint start(700, 500);
    // The drag starts well away from every edge, so only the drop position decides the snapping.
    showWindow(start);

    drag(m_win, drop - start);

    QCOMPARE(m_win->frameGeometry().topLeft(), expected);
    // The window saves the drop position first and, when snapping or clamping moves it, the
    // corrected position as well.
    QVERIFY(!m_win->savedPositions.isEmpty());
    QCOMPARE(m_win->savedPositions.first(), drop);
    QCOMPARE(m_win->savedPositions.last(), expected);
    QCOMPARE(m_win->savedPositions.size(), drop == expected ? 1 : 2);
    // The idle timer is running once the drag ends.
    QVERIFY(m_win->idleTimer()->isActive());
}

void TestDesktopWidgetWin::shrinkAndRestore_data()
{
    // The window is 300 × 180 with a layout minimum of 120 × 80.
    QTest::addColumn<bool>("collapse");
    QTest::addColumn<QPoint>("pos");
    QTest::addColumn<QRect>("hidden"); // empty: stays
    QTest::addColumn<bool>("sharedEdge"); // the second screen touches the primary's right

    // Collapsing shrinks the window to its layout minimum across the edge and leaves a strip on
    // screen. At the right, 120 wide at x 1910 covers x 1910 to 1919 of the primary.
    QTest::newRow("collapse at the right") << true << QPoint(1620, 300) << QRect(1910, 300, 120, 180) << false;
    // At the left, x −109 with width 120 keeps x 0 to 10, and at the top, y −69 with height 80
    // keeps y 0 to 10.
    QTest::newRow("collapse at the left keeps a strip") << true << QPoint(0, 300) << QRect(-109, 300, 120, 180) << false;
    QTest::newRow("collapse at the top keeps a strip") << true << QPoint(500, 0) << QRect(500, -69, 300, 80) << false;
    // Over the task bar the window hides below the available area, whose bottom is at 1040, so y
    // 1030 leaves rows 1030 to 1039.
    QTest::newRow("collapse over the task bar") << true << QPoint(500, 860) << QRect(500, 1030, 300, 80) << false;
    // Sliding keeps the full 300 × 180 size and only moves the window off the edge, again leaving
    // a 10 px strip.
    QTest::newRow("slide at the right") << false << QPoint(1620, 300) << QRect(1910, 300, 300, 180) << false;
    QTest::newRow("slide at the left") << false << QPoint(1, 300) << QRect(-290, 300, 300, 180) << false;
    QTest::newRow("slide at the top") << false << QPoint(500, 1) << QRect(500, -170, 300, 180) << false;
    // A window 1 px from an edge still counts as touching it, while at (2, 2) it touches none.
    QTest::newRow("1 px away shrinks") << false << QPoint(1619, 300) << QRect(1910, 300, 300, 180) << false;
    QTest::newRow("2 px away never shrinks") << false << QPoint(2, 2) << QRect() << false;
    // In this layout the second screen spans x 3000 to 4279, so a window flush with its right edge
    // at 3980 slides out to 4270.
    QTest::newRow("right edge of the second screen") << false << QPoint(3980, 300) << QRect(4270, 300, 300, 180) << false;
    // This row keeps the default layout, where the primary's right edge meets the second screen,
    // so that edge is not an outer one and nothing hides.
    QTest::newRow("edge shared with the second screen") << false << QPoint(1620, 300) << QRect() << true;
}

void TestDesktopWidgetWin::shrinkAndRestore()
{
    QFETCH(bool, collapse);
    QFETCH(QPoint, pos);
    QFETCH(QRect, hidden);
    QFETCH(bool, sharedEdge);
    if (!sharedEdge) {
        // The second screen stands apart, so every edge of both is outer.
        ScreenAreas::setSource([] {
            return QVector<ScreenArea>{{QRect(0, 0, 1920, 1080), QRect(0, 0, 1920, 1040)},
                                       {QRect(3000, 0, 1280, 1024), QRect(3000, 0, 1280, 1024)}};
        });
    }
    // Every row turns the setting on and shows the window before asking it to shrink.
    m_win->setEdgeHiding(collapse ? DesktopWidgetWin::EdgeHiding::Collapse
                                  : DesktopWidgetWin::EdgeHiding::Slide);
    m_win->record.autoShrinkEnabled = true;
    showWindow(pos);
    const QRect before = m_win->geometry();

    m_win->shrinkToEdge();

    // A null rectangle in the row means the window must keep its geometry.
    if (hidden.isNull()) {
        QVERIFY(!m_win->isHiddenAtEdge());
        QCOMPARE(m_win->geometry(), before);
        return;
    }
    QVERIFY(m_win->isHiddenAtEdge());
    QCOMPARE(m_win->geometry(), hidden);

    // An enter event brings the hidden window back to exactly where it stood before.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QCoreApplication::sendEvent(m_win, &enter);
    QVERIFY(!m_win->isHiddenAtEdge());
    QCOMPARE(m_win->geometry(), before);
}

void TestDesktopWidgetWin::shrinkNeedsSettingAndVisibility()
{
    m_win->move(1620, 300);
    m_win->record.autoShrinkEnabled = true;
    // The window is not shown yet, so nothing hides, even with the setting on at an edge position.
    m_win->shrinkToEdge();
    QVERIFY2(!m_win->isHiddenAtEdge(), "a hidden window does not shrink");

    showWindow(QPoint(1620, 300));
    // Shown at the same edge with the setting off, the window neither hides nor moves.
    m_win->record.autoShrinkEnabled = false;
    m_win->shrinkToEdge();
    QVERIFY(!m_win->isHiddenAtEdge());
    QCOMPARE(m_win->pos(), QPoint(1620, 300));
}

void TestDesktopWidgetWin::idleTimerShrinksAfterLeave()
{
    // The idle timer is a single-shot 5000 ms timer that is already running right after
    // construction.
    QCOMPARE(m_win->idleTimer()->interval(), 5000);
    QVERIFY(m_win->idleTimer()->isSingleShot());
    QVERIFY(m_win->idleTimer()->isActive());

    m_win->record.autoShrinkEnabled = true;
    m_win->setEdgeHiding(DesktopWidgetWin::EdgeHiding::Slide);
    showWindow(QPoint(0, 300));
    // A short interval lets the leave event lead to hiding within QTRY_VERIFY's polling time.
    m_win->idleTimer()->setInterval(20);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(m_win, &leave);
    QTRY_VERIFY(m_win->isHiddenAtEdge());

    // A long interval keeps the timer from hiding the window again before the checks below run.
    m_win->idleTimer()->setInterval(60000);
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QCoreApplication::sendEvent(m_win, &enter);
    // The enter restores the slid-out window to (0, 300, 300, 180) and the timer runs again.
    QCOMPARE(m_win->geometry(), QRect(0, 300, 300, 180));
    QVERIFY(m_win->idleTimer()->isActive());
}

void TestDesktopWidgetWin::fullScreenEnterLeave()
{
    showWindow(QPoint(400, 300));
    const QRect normal = m_win->geometry();
    // The layout minimum is recorded so it can be compared after leaving full screen.
    const QSize layoutMinimum = m_win->minimumSize();
    QCOMPARE(layoutMinimum, QSize(120, 80));
    QToolButton* extra = m_win->addToolButton(QStringLiteral(":/images/countdown_icon.svg"), 18, 9,
                                              [] { return QStringLiteral("x"); });

    // Entering full screen fixes the minimum and maximum size to the available area of the
    // window's screen, here the primary's 1920 × 1040. It hides the menu button and the added
    // button but keeps the full-screen one, and fullScreenChanges logs each switch.
    m_win->toggleFullScreen();
    // The platform's own full-screen geometry arrives through the event loop.
    QCoreApplication::processEvents();
    QVERIFY(m_win->inFullScreen());
    QCOMPARE(m_win->minimumSize(), QSize(1920, 1040));
    QCOMPARE(m_win->maximumSize(), QSize(1920, 1040));
    QVERIFY(m_win->fullScreenButton()->isVisible());
    QVERIFY(!m_win->menuButton()->isVisible());
    QVERIFY(!extra->isVisible());
    QCOMPARE(m_win->fullScreenChanges, QVector<bool>{true});

    // Leaving restores the buttons, the layout minimum and an unbounded maximum at once. The old
    // geometry comes back only after the queued events are processed.
    m_win->toggleFullScreen();
    QVERIFY(!m_win->inFullScreen());
    QVERIFY(m_win->menuButton()->isVisible());
    QVERIFY(extra->isVisible());
    QCOMPARE(m_win->minimumSize(), layoutMinimum);
    QCOMPARE(m_win->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    QCOMPARE(m_win->fullScreenChanges, (QVector<bool>{true, false}));
    QCoreApplication::processEvents();
    QCOMPARE(m_win->geometry(), normal);
}

void TestDesktopWidgetWin::fullScreenOnTheWindowsOwnScreen()
{
    // The same rule on the second screen gives 1280 × 1024, that screen's whole available area.
    showWindow(QPoint(2100, 300)); // on the second screen, 1280 x 1024
    m_win->toggleFullScreen();
    QCOMPARE(m_win->minimumSize(), QSize(1280, 1024));
    QCOMPARE(m_win->maximumSize(), QSize(1280, 1024));
    m_win->toggleFullScreen();
}

void TestDesktopWidgetWin::fullScreenMakesFrameInert()
{
    m_win->record.autoShrinkEnabled = true;
    // At x 1620 the window touches the primary's right edge with the setting on, so outside full
    // screen shrinking would hide it.
    showWindow(QPoint(1620, 300));
    m_win->toggleFullScreen();
    QCoreApplication::processEvents();
    const QRect full = m_win->geometry();

    // In full screen a drag saves no position and shrinking does nothing, so the window keeps its
    // full-screen geometry.
    drag(m_win, QPoint(-200, 100));
    m_win->shrinkToEdge();

    QVERIFY(m_win->savedPositions.isEmpty());
    QVERIFY(!m_win->isHiddenAtEdge());
    QCOMPARE(m_win->geometry(), full);
}

void TestDesktopWidgetWin::toolButtonsAndTips()
{
    // The lambda supplies the button's tooltip text each time the tooltip is shown.
    QToolButton* extra = m_win->addToolButton(QStringLiteral(":/images/countdown_icon.svg"), 18, 9,
                                              [] { return QStringLiteral("切换到正计时"); });
    showWindow(QPoint(400, 300));
    // The buttons sit at y 8, at fixed distances from the right edge. In a 300 wide window the
    // full-screen button is at x 260, the menu button 30 px left of it and the added button
    // another 30 px further left.
    QCOMPARE(m_win->fullScreenButton()->pos(), QPoint(260, 8));
    QCOMPARE(m_win->menuButton()->pos(), QPoint(230, 8));
    QCOMPARE(extra->pos(), QPoint(200, 8));
    // Widening to 400 shifts the buttons by the same 100 px, so they keep their distance from the
    // right edge.
    m_win->resize(400, 180);
    QCOMPARE(m_win->fullScreenButton()->pos(), QPoint(360, 8));
    QCOMPARE(extra->pos(), QPoint(300, 8));
    QCOMPARE(m_win->menuButton()->iconSize(), QSize(20, 20));
    QCOMPARE(m_win->fullScreenButton()->size(), QSize(32, 32));

    struct Case { QWidget* button; QString text; };
    const QVector<Case> cases{{m_win->fullScreenButton(), QStringLiteral("全屏显示")},
                              {m_win->menuButton(), QStringLiteral("隐藏窗口")},
                              {extra, QStringLiteral("切换到正计时")}};
    SimpleToolTip* tip = m_win->toolTip();
    // For each button, an Enter shows the shared tooltip with that button's text, centred
    // horizontally on the button and 25 px below its centre. A Leave hides it again.
    for (const Case& c : cases) {
        QEvent enter(QEvent::Enter);
        QCoreApplication::sendEvent(c.button, &enter);
        QVERIFY(tip->isVisible());
        QCOMPARE(tip->text(), c.text);
        const QPoint centre = c.button->mapToGlobal(c.button->rect().center());
        QCOMPARE(tip->x(), centre.x() - tip->width() / 2);
        QCOMPARE(tip->y(), centre.y() + 25);
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(c.button, &leave);
        QVERIFY(!tip->isVisible());
    }

    // In full screen the full-screen button's tooltip switches to another text.
    m_win->toggleFullScreen();
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(m_win->fullScreenButton(), &enter);
    QCOMPARE(tip->text(), QStringLiteral("退出全屏"));
}

void TestDesktopWidgetWin::menuFirstItemFollowsSetting_data()
{
    QTest::addColumn<bool>("autoShrink");
    QTest::addColumn<QString>("text");
    QTest::newRow("off") << false << QStringLiteral("开启桌面贴边隐藏");
    QTest::newRow("on") << true << QStringLiteral("关闭桌面贴边隐藏");
}

void TestDesktopWidgetWin::menuFirstItemFollowsSetting()
{
    QFETCH(bool, autoShrink);
    QFETCH(QString, text);
    m_win->record.autoShrinkEnabled = autoShrink;
    showWindow(QPoint(400, 300));
    // The menu holds four push buttons, and the first names the action that flips the current
    // edge-hiding setting.
    m_win->showOperationMenu();
    const QList<QPushButton*> items = m_win->operationMenu()->contentWidget()->findChildren<QPushButton*>();
    QCOMPARE(items.size(), 4);
    QCOMPARE(items.at(0)->text(), text);

    // Clicking the first item flips the setting and closes the menu.
    QTest::mouseClick(items.at(0), Qt::LeftButton);
    QVERIFY(!m_win->operationMenu()->isVisible());
    QCOMPARE(m_win->record.autoShrinkEnabled, !autoShrink);
}

void TestDesktopWidgetWin::menuReplacedAndPlaced()
{
    showWindow(QPoint(400, 300));
    QTest::mouseClick(m_win->menuButton(), Qt::LeftButton);
    // QPointer lets the test see whether this menu object still exists after the next click.
    QPointer<CustomWidgetDialog> first = m_win->operationMenu();
    QVERIFY(first);
    QVERIFY(first->isVisible());
    QCOMPARE(first->title(), QStringLiteral("选择操作"));
    // The menu is 300 × 300. Its right edge lines up with the menu button's right edge, and its
    // top is 5 px below the button.
    QCOMPARE(first->size(), QSize(300, 300));
    QToolButton* button = m_win->menuButton();
    const QPoint below = button->mapToGlobal(QPoint(0, button->height()));
    QCOMPARE(first->pos(), QPoint(below.x() + button->width() - 300, below.y() + 5));
    // The menu shows its close and cancel buttons but no OK button.
    QVERIFY(first->findChild<QWidget*>(QStringLiteral("closeButton"))->isVisibleTo(first));
    QVERIFY(!first->findChild<QWidget*>(QStringLiteral("okButton"))->isVisibleTo(first));
    QVERIFY(first->findChild<QWidget*>(QStringLiteral("cancelButton"))->isVisibleTo(first));

    // A second click deletes the old menu at once, so the QPointer becomes null, and shows a new
    // one. The window is left with a single menu child.
    QTest::mouseClick(m_win->menuButton(), Qt::LeftButton);
    QVERIFY(!first);
    QVERIFY(m_win->operationMenu()->isVisible());
    QCOMPARE(m_win->findChildren<CustomWidgetDialog*>().size(), 1);
}

void TestDesktopWidgetWin::menuItemsAct()
{
    QSignalSpy tmp(m_win, &DesktopWidgetWin::windowShowTmp);
    QSignalSpy always(m_win, &DesktopWidgetWin::windowShowAways);
    QSignalSpy deleted(m_win, &DesktopWidgetWin::deleteCountdown);
    // choose shows the window again each time, because items 1 and 2 hide it, and opens a fresh
    // menu before clicking the item by index.
    const auto choose = [this](int index) {
        showWindow(QPoint(400, 300));
        m_win->showOperationMenu();
        QTest::mouseClick(m_win->operationMenu()->contentWidget()->findChildren<QPushButton*>().at(index),
                          Qt::LeftButton);
        QVERIFY(!m_win->operationMenu()->isVisible());
    };

    // Item 1 emits windowShowTmp with "uuid-1" and false and hides the window. Item 2 does the
    // same through windowShowAways.
    choose(1);
    QCOMPARE(tmp.size(), 1);
    QCOMPARE(tmp.first(), (QVariantList{QStringLiteral("uuid-1"), false}));
    QVERIFY(!m_win->isVisible());

    choose(2);
    QCOMPARE(always.size(), 1);
    QCOMPARE(always.first(), (QVariantList{QStringLiteral("uuid-1"), false}));
    QVERIFY(!m_win->isVisible());

    // Item 3 emits deleteCountdown with only the id, and neither of the other two signals fires
    // again.
    choose(3);
    QCOMPARE(deleted.size(), 1);
    QCOMPARE(deleted.first(), QVariantList{QStringLiteral("uuid-1")});
    QCOMPARE(tmp.size() + always.size(), 2);
}

void TestDesktopWidgetWin::menuClosesWithEscape()
{
    showWindow(QPoint(400, 300));
    m_win->showOperationMenu();
    CustomWidgetDialog* menu = m_win->operationMenu();
    // Waiting for exposure ensures that the menu can receive the key event.
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    QTest::keyClick(menu, Qt::Key_Escape);
    QVERIFY(!menu->isVisible());
}

void TestDesktopWidgetWin::menuHidesTheButtonsTip()
{
    showWindow(QPoint(400, 300));
    QEvent enter(QEvent::Enter);
    // A direct Enter on the menu button shows its tooltip, which opening the menu must then hide.
    QCoreApplication::sendEvent(m_win->menuButton(), &enter);
    QVERIFY(m_win->toolTip()->isVisible());
    QTest::mouseClick(m_win->menuButton(), Qt::LeftButton);
    QVERIFY(m_win->operationMenu()->isVisible());
    QVERIFY(!m_win->toolTip()->isVisible());
}

void TestDesktopWidgetWin::rightClickOpensTheMenu()
{
    showWindow(QPoint(400, 300));
    // A right press inside the window opens the menu instead of starting a drag.
    QTest::mouseClick(m_win->windowHandle(), Qt::RightButton, {}, QPoint(60, 90));
    CustomWidgetDialog* menu = m_win->operationMenu();
    QVERIFY(menu && menu->isVisible());
    // Hanging left of the pointer, as from the menu button.
    QCOMPARE(menu->geometry().topRight() + QPoint(1, 0), m_win->mapToGlobal(QPoint(60, 90)));
    QCOMPARE(menu->contentWidget()->findChildren<QPushButton*>().size(), 4);
    QVERIFY2(m_win->savedPositions.isEmpty(), "a right click is no drag");
}

void TestDesktopWidgetWin::menuClosesOnOutsidePress()
{
    showWindow(QPoint(400, 300));
    m_win->showOperationMenu();
    CustomWidgetDialog* menu = m_win->operationMenu();
    QVERIFY(QTest::qWaitForWindowExposed(menu));

    // A press inside the menu's content must not close it.
    QTest::mouseClick(menu->contentWidget(), Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY2(menu->isVisible(), "a press inside the menu keeps it");

    // Above the menu, which hangs below the window's top-right corner.
    QTest::mouseClick(m_win, Qt::LeftButton, {}, QPoint(20, 20));
    QVERIFY(!menu->isVisible());

    m_win->showOperationMenu();
    QVERIFY(m_win->operationMenu()->isVisible());
    // Emitting the application's state change by hand shows that deactivating the application also
    // hides the menu.
    emit qApp->applicationStateChanged(Qt::ApplicationInactive);
    QVERIFY(!m_win->operationMenu()->isVisible());
}

void TestDesktopWidgetWin::trackedPopupClosesLikeTheMenu()
{
    showWindow(QPoint(400, 300));
    // A CustomWidgetDialog handed to trackPopup is closed by outside presses and by deactivation,
    // just as the menu is.
    auto* popup = new CustomWidgetDialog(m_win);
    popup->setFixedSize(200, 120);
    m_win->trackPopup(popup);
    // The pop-up is placed 10 px below the window, so a press at (20, 20) in the window lands
    // outside it.
    popup->move(m_win->mapToGlobal(QPoint(0, m_win->height() + 10)));
    popup->show();
    QVERIFY(QTest::qWaitForWindowExposed(popup));

    // When there is no content widget, the click goes to the pop-up itself.
    QTest::mouseClick(popup->contentWidget() ? popup->contentWidget() : popup, Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY2(popup->isVisible(), "a press inside the pop-up keeps it");
    QTest::mouseClick(m_win, Qt::LeftButton, {}, QPoint(20, 20));
    QVERIFY(!popup->isVisible());

    popup->show();
    emit qApp->applicationStateChanged(Qt::ApplicationInactive);
    QVERIFY(!popup->isVisible());

    // A deleted pop-up is forgotten, not touched.
    delete popup;
    // The press and the state change after deletion must complete without reaching the freed
    // pop-up.
    QTest::mouseClick(m_win, Qt::LeftButton, {}, QPoint(20, 20));
    emit qApp->applicationStateChanged(Qt::ApplicationInactive);
}

void TestDesktopWidgetWin::paintsRoundedTranslucentBackground()
{
    // Clearing the text leaves only background at the centre pixel.
    m_win->content->setText(QString());
    m_win->record.backgroundColor = QStringLiteral("#ff0000");
    m_win->record.backgroundOpacity = 50;
    showWindow(QPoint(400, 300));
    QImage image = m_win->grab().toImage();
    // Opacity 50 gives alpha 50 · 255 / 100 = 127. A second layer adds 127 · 128 / 255 ≈ 64, for
    // about 191, hence the tolerance of 2.
    QColor middle = image.pixelColor(150, 150);
    QCOMPARE(middle.red(), 255);
    QCOMPARE(middle.green(), 0);
    // 127 of 255, laid twice.
    QVERIFY2(qAbs(middle.alpha() - 191) <= 2, qPrintable(QString::number(middle.alpha())));
    // The corner pixel stays clear because the background is rounded.
    QCOMPARE(image.pixelColor(0, 0).alpha(), 0);

    // An empty colour with zero opacity paints nothing.
    m_win->record.backgroundColor.clear();
    m_win->record.backgroundOpacity = 0;
    image = m_win->grab().toImage();
    QCOMPARE(image.pixelColor(150, 150).alpha(), 0);

    // An unreadable colour must still paint without failing, so the test only makes the grab.
    m_win->record.backgroundColor = QStringLiteral("not a colour");
    m_win->grab();

    // In full screen the background fills even the corner pixels with a fixed colour.
    m_win->toggleFullScreen();
    image = m_win->grab().toImage();
    QCOMPARE(image.pixelColor(0, 0), QColor(QStringLiteral("#667eea")));
    QCOMPARE(image.pixelColor(image.width() - 1, 0), QColor(QStringLiteral("#667eea")));
}

namespace {

// The background as it was painted before: the colour filled twice over the
// whole rounded rectangle.
QImage twoFills(const QSize& size, const QColor& color)
{
    // The premultiplied format matches the one used for the rendered image, so the pixels can be
    // compared directly.
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::transparent);
    // The rectangle ends one pixel short of the image's right and bottom edges and has 5 px corner
    // radii.
    const QRect area(0, 0, size.width() - 1, size.height() - 1);
    painter.setBrush(color);
    // With a translucent colour the second fill adds to the first, so the result is denser than a
    // single layer.
    painter.drawRoundedRect(area, 5, 5);
    QPainterPath path;
    path.addRoundedRect(area, 5, 5);
    painter.fillPath(path, color);
    return image;
}

// The largest difference of any channel of any pixel within `region`.
int largestDifference(const QImage& a, const QImage& b, const QRegion& region)
{
    int worst = 0;
    // Iterating a QRegion yields its rectangles, and an empty region leaves the result at 0.
    for (const QRect& rect : region) {
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            for (int x = rect.left(); x <= rect.right(); ++x) {
                const QRgb p = a.pixel(x, y);
                const QRgb q = b.pixel(x, y);
                // std::max over the initializer list keeps the largest of the running worst and
                // the four channel differences.
                worst = std::max({worst, qAbs(qRed(p) - qRed(q)), qAbs(qGreen(p) - qGreen(q)),
                              qAbs(qBlue(p) - qBlue(q)), qAbs(qAlpha(p) - qAlpha(q))});
            }
        }
    }
    return worst;
}

} // namespace

void TestDesktopWidgetWin::backgroundLooksAsTwoFills_data()
{
    QTest::addColumn<QString>("colour");
    QTest::addColumn<int>("opacity");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRect>("dirty"); // empty: the whole window
    // An empty colour stands for the default black, and a non-empty dirty rectangle limits
    // painting to that rectangle.
    QTest::newRow("default black 12 %") << "" << 12 << QSize(300, 180) << QRect();
    QTest::newRow("black 60 %") << "#000000" << 60 << QSize(300, 180) << QRect();
    QTest::newRow("blue 50 %") << "#3a75c6" << 50 << QSize(257, 93) << QRect();
    QTest::newRow("white opaque") << "#ffffff" << 100 << QSize(300, 180) << QRect();
    QTest::newRow("red 33 %, odd size") << "#ff0000" << 33 << QSize(121, 47) << QRect();
    QTest::newRow("unreadable colour") << "not a colour" << 40 << QSize(300, 180) << QRect();
    // At 11 × 9 the window is narrower and lower than two 5 px corners.
    QTest::newRow("smaller than two corners") << "#00ff00" << 70 << QSize(11, 9) << QRect();
    QTest::newRow("one card's rectangle") << "#000000" << 60 << QSize(300, 180) << QRect(100, 60, 80, 50);
    // A rectangle over the bottom-right corner checks that a partial repaint follows the rounded
    // edge there as well.
    QTest::newRow("a rectangle over a corner") << "#3a75c6" << 80 << QSize(300, 180) << QRect(290, 170, 10, 10);
}

void TestDesktopWidgetWin::backgroundLooksAsTwoFills()
{
    QFETCH(QString, colour);
    QFETCH(int, opacity);
    QFETCH(QSize, size);
    QFETCH(QRect, dirty);
    // Hiding the content and dropping the minimum size leaves only the background and allows sizes
    // below the 120 × 80 layout minimum.
    m_win->content->hide();
    m_win->setMinimumSize(0, 0);
    m_win->resize(size);
    QCOMPARE(m_win->size(), size);
    m_win->record.backgroundColor = colour;
    m_win->record.backgroundOpacity = opacity;

    // The region is in window coordinates and covers the whole window when no dirty rectangle is
    // given.
    const QRegion region = dirty.isEmpty() ? QRegion(QRect(QPoint(), size)) : QRegion(dirty);
    QImage painted(size, QImage::Format_ARGB32_Premultiplied);
    painted.fill(Qt::transparent);
    // render() puts the top left of the region at the offset given.
    m_win->render(&painted, region.boundingRect().topLeft(), region, QWidget::RenderFlags());

    // An empty colour becomes black, and a valid colour gets alpha opacity · 255 / 100 with
    // integer division, so 12 % gives 30 and 33 % gives 84. An invalid colour is passed to the
    // reference unchanged.
    QColor color = colour.isEmpty() ? QColor(Qt::black) : QColor(colour);
    if (color.isValid())
        color.setAlpha(opacity * 255 / 100);
    const QImage before = twoFills(size, color);
    const int worst = largestDifference(painted, before, region);
    // Within the region, a difference of at most 1 in every channel counts as the same picture.
    QVERIFY2(worst <= 1, qPrintable(QStringLiteral("a channel differs by %1").arg(worst)));
    // Nothing is painted outside the region asked for.
    const QRegion outside = QRegion(QRect(QPoint(), size)) - region;
    QImage clear(size, QImage::Format_ARGB32_Premultiplied);
    clear.fill(Qt::transparent);
    QCOMPARE(largestDifference(painted, clear, outside), 0);
}

QTEST_MAIN(TestDesktopWidgetWin)
#include "tst_desktopwidgetwin.moc"

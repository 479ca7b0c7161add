// The tray icon and its menu window: placement, activation, the menu's two
// entries, and life without a system tray (offscreen has none).
#include "applifecycle.h"
#include "engine.h"
#include "traymanager.h"

#include <QCursor>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QImage>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

class TestTrayManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void menuPosition_data();
    void menuPosition();
    void createBuildsIconAndHiddenMenu();
    void worksWithoutSystemTray();
    void doubleClickShowsMainWindow();
    void singleClickShowsMainWindowOffWindows();
    void otherActivationsDoNothing_data();
    void otherActivationsDoNothing();
    void contextOpensMenuAtCursor();
    void menuHidesWhenItLosesFocus();
    void showTrayTogglesIcon();
    void showWindowEntry();
    void quitEntryHidesIconAndQuits();

private:
    // Finds a menu entry by object name and clicks its centre, mapped to scene coordinates of the
    // menu window; on failure QVERIFY2 returns only from this helper, but QtTest still records the
    // failure for the calling test.
    void clickEntry(const char* name)
    {
        QQuickWindow* menu = m_tray->menuWindow();
        auto* entry = menu->findChild<QQuickItem*>(name);
        QVERIFY2(entry, name);
        const QPointF centre = entry->mapToScene(QPointF(entry->width() / 2, entry->height() / 2));
        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    }

    // Created once in initTestCase and shared by every test in declared order, so tray and menu
    // state carries over; the quit test, declared last, leaves the icon hidden.
    QQmlApplicationEngine* m_qml = nullptr;
    Engine* m_engine = nullptr;
    TrayManager* m_tray = nullptr;
};

void TestTrayManager::initTestCase()
{
    m_qml = new QQmlApplicationEngine(this);
    m_engine = new Engine(this);
    m_engine->init(m_qml);
    m_tray = m_engine->trayManager();
    // ignoreMessage both expects and silences the info line; the test fails if create does not log
    // it.
    QTest::ignoreMessage(QtInfoMsg, "create tray.");
    m_tray->create(m_qml, QStringLiteral("Quellon倒计时"));
}

void TestTrayManager::menuPosition_data()
{
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QPoint>("cursor");
    QTest::addColumn<QPoint>("expected");
    // With a 160 by 80 menu, a cursor at 1900,1030 has more than 160 pixels to its left and more
    // than 80 above, giving 1900-160, 1030-80 = 1740,950; at x 160 the room is exactly 160, not
    // more, so the menu opens to the right, while at 161 it opens left at 1.
    const QRect screen(0, 0, 1920, 1040); // a taskbar below
    const QRect second(1920, 0, 1280, 1024); // a screen to the right
    // Rule: left of the cursor when there is more than the menu's width to
    // its left, above it when there is more than its height above.
    QTest::newRow("bottom-right corner: above and left") << screen << QPoint(1900, 1030) << QPoint(1740, 950);
    QTest::newRow("bottom-left corner: above and right") << screen << QPoint(10, 1030) << QPoint(10, 950);
    QTest::newRow("top-right corner: below and left") << screen << QPoint(1900, 10) << QPoint(1740, 10);
    QTest::newRow("top-left corner: below and right") << screen << QPoint(10, 10) << QPoint(10, 10);
    QTest::newRow("exactly the width to the left: right") << screen << QPoint(160, 500) << QPoint(160, 420);
    QTest::newRow("one pixel more: left") << screen << QPoint(161, 500) << QPoint(1, 420);
    QTest::newRow("exactly the height above: below") << screen << QPoint(500, 80) << QPoint(340, 80);
    // Room is measured from the available rectangle's own edges: at 1930 only 10 pixels lie to the
    // left of x 1920, so the menu opens right; at 3190,1010 it gives 3030,930.
    QTest::newRow("offset screen, its top-left") << second << QPoint(1930, 5) << QPoint(1930, 5);
    QTest::newRow("offset screen, its bottom-right") << second << QPoint(3190, 1010) << QPoint(3030, 930);
}

void TestTrayManager::menuPosition()
{
    QFETCH(QRect, available);
    QFETCH(QPoint, cursor);
    QFETCH(QPoint, expected);
    // The 160 by 80 size here matches the menu window size checked in
    // createBuildsIconAndHiddenMenu.
    QCOMPARE(TrayManager::menuPosition(QSize(160, 80), available, cursor), expected);
}

void TestTrayManager::createBuildsIconAndHiddenMenu()
{
    QSystemTrayIcon* icon = m_tray->trayIcon();
    QVERIFY(icon);
    // The icon is a child of the manager, so it is destroyed with it.
    QCOMPARE(icon->parent(), m_tray);
    QCOMPARE(icon->toolTip(), QStringLiteral("Quellon倒计时"));
    QVERIFY(!icon->icon().isNull());
    // Crisp at 200 %: Qt takes app@2x.png on such screens.
    QCOMPARE(QImage(QStringLiteral(":/images/app@2x.png")).size(), QSize(128, 128));
    // The icon reports visible even offscreen, where worksWithoutSystemTray shows no system tray
    // exists.
    QVERIFY(icon->isVisible());

    QQuickWindow* menu = m_tray->menuWindow();
    QVERIFY(menu);
    QVERIFY(!menu->isVisible());
    QCOMPARE(menu->size(), QSize(160, 80));
    QCOMPARE(menu->color(), QColor(QStringLiteral("#253019")));
    QVERIFY(menu->flags() & Qt::FramelessWindowHint);
    QVERIFY(menu->flags() & Qt::WindowStaysOnTopHint);
    QVERIFY(menu->flags() & Qt::BypassWindowManagerHint);

    // A second call keeps the same objects.
    QTest::ignoreMessage(QtInfoMsg, "create tray.");
    // A repeated create still logs its message but must build no new icon or menu window.
    m_tray->create(m_qml, QStringLiteral("Quellon倒计时"));
    QCOMPARE(m_tray->trayIcon(), icon);
    QCOMPARE(m_tray->menuWindow(), menu);
}

void TestTrayManager::worksWithoutSystemTray()
{
    // Offscreen, like a bare X server, has no tray; the icon object works.
    QVERIFY(!QSystemTrayIcon::isSystemTrayAvailable());
    QVERIFY(m_tray->trayIcon());
}

void TestTrayManager::doubleClickShowsMainWindow()
{
    QSignalSpy trayShow(m_tray, &TrayManager::showMainWin);
    QSignalSpy lifeShow(m_engine->appLifeCycle(), &AppLifeCycle::showWin);
    // Emitting activated drives the manager through its connection to the icon, with no real tray
    // needed.
    emit m_tray->trayIcon()->activated(QSystemTrayIcon::DoubleClick);
    QCOMPARE(trayShow.count(), 1);
    // This second count only rises if Engine forwards showMainWin to AppLifeCycle::showWin.
    QCOMPARE(lifeShow.count(), 1); // Engine's connection
    QVERIFY(!m_tray->menuWindow()->isVisible());
}

void TestTrayManager::singleClickShowsMainWindowOffWindows()
{
    // Trays that send no double click must still open the main window.
    QSignalSpy trayShow(m_tray, &TrayManager::showMainWin);
    // A single click shows the main window everywhere but Windows, where only the double click
    // does.
    emit m_tray->trayIcon()->activated(QSystemTrayIcon::Trigger);
#ifdef Q_OS_WIN
    QCOMPARE(trayShow.count(), 0);
#else
    QCOMPARE(trayShow.count(), 1);
#endif
    QVERIFY(!m_tray->menuWindow()->isVisible());
}

void TestTrayManager::otherActivationsDoNothing_data()
{
    QTest::addColumn<int>("reason");
    QTest::newRow("middle click") << int(QSystemTrayIcon::MiddleClick);
    QTest::newRow("unknown") << int(QSystemTrayIcon::Unknown);
}

void TestTrayManager::otherActivationsDoNothing()
{
    QFETCH(int, reason);
    QSignalSpy trayShow(m_tray, &TrayManager::showMainWin);
    m_tray->handleActivated(QSystemTrayIcon::ActivationReason(reason));
    QCOMPARE(trayShow.count(), 0);
    QVERIFY(!m_tray->menuWindow()->isVisible());
}

void TestTrayManager::contextOpensMenuAtCursor()
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QQuickWindow* menu = m_tray->menuWindow();
    // Two opposite corners, inset 5 pixels to stay inside the area, make the menu open up-left and
    // down-right in turn.
    const QPoint corners[] = { area.bottomRight() - QPoint(5, 5), area.topLeft() + QPoint(5, 5) };
    for (const QPoint& corner : corners) {
        QCursor::setPos(corner);
        // If setPos had no effect the cursor position cannot drive placement, so the test skips
        // rather than fails.
        if (QCursor::pos() != corner)
            QSKIP("this platform does not let the test move the cursor");
        m_tray->handleActivated(QSystemTrayIcon::Context);
        QVERIFY(menu->isVisible());
        QCOMPARE(menu->position(), TrayManager::menuPosition(menu->size(), area, corner));
        // Hiding the menu each round lets the next corner and later tests start with it closed.
        m_tray->showMenu(false);
        QVERIFY(!menu->isVisible());
    }
    // Bottom-right opens above and to the left of the cursor.
    QCOMPARE(TrayManager::menuPosition(menu->size(), area, corners[0]), corners[0] - QPoint(160, 80));
}

void TestTrayManager::menuHidesWhenItLosesFocus()
{
    QQuickWindow* menu = m_tray->menuWindow();
    m_tray->showMenu(true);
    QVERIFY(menu->isVisible());
    // Activation is asynchronous, so QTRY_VERIFY polls until the menu window is active or the
    // default timeout passes.
    QTRY_VERIFY(menu->isActive());
    // Something else takes the focus: a click anywhere else.
    QWindow other;
    other.resize(50, 50);
    other.show();
    // Activating another window takes focus from the menu, which the manager must answer by hiding
    // it.
    other.requestActivate();
    QTRY_VERIFY(!menu->isVisible());
}

void TestTrayManager::showTrayTogglesIcon()
{
    m_tray->showTray(false);
    QVERIFY(!m_tray->trayIcon()->isVisible());
    // The icon is left visible so the menu entry tests that follow start from the normal state.
    m_tray->showTray(true);
    QVERIFY(m_tray->trayIcon()->isVisible());
}

void TestTrayManager::showWindowEntry()
{
    QSignalSpy lifeShow(m_engine->appLifeCycle(), &AppLifeCycle::showWin);
    m_tray->showMenu(true);
    clickEntry("trayShowItem");
    QCOMPARE(lifeShow.count(), 1);
    // The menu may close after the click returns, hence the polling check.
    QTRY_VERIFY(!m_tray->menuWindow()->isVisible());
}

void TestTrayManager::quitEntryHidesIconAndQuits()
{
    m_tray->showMenu(true);
    QEventLoop loop;
    QElapsedTimer timer;
    timer.start();
    // The click is queued so it runs inside loop.exec(); if no quit comes, the 5000 ms timer ends
    // the loop and the 4000 ms limit below fails.
    QTimer::singleShot(0, this, [this] { clickEntry("trayQuitItem"); });
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    // Set before exec because the quit message is logged during the click.
    QTest::ignoreMessage(QtInfoMsg, "quit application.");
    loop.exec(); // QCoreApplication::quit() ends it early
    QVERIFY2(timer.elapsed() < 4000, "the application was not asked to quit");
    QVERIFY(!m_tray->trayIcon()->isVisible());
    QVERIFY(!m_tray->menuWindow()->isVisible());
}

QTEST_MAIN(TestTrayManager)
#include "tst_traymanager.moc"

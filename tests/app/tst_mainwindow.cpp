// The main window's frame as a user meets it: the title bar (drag, restore
// from maximized, double click), close to the tray and showing it again
// through AppLifeCycle and the tray, the menu and the web links.
#include "applifecycle.h"
#include "engine.h"
#include "productlinks.h"
#include "traymanager.h"

#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>
#include <QWindow>

// The test functions share one main window built in initTestCase. init() resets its state before
// each of them.
class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void doubleClickTogglesMaximized();
    void dragMovesWindow();
    void dragIsThrottled();
    void dragFromMaximizedRestoresUnderCursor();
    void closeHidesAndShowWinBringsItBack_data();
    void closeHidesAndShowWinBringsItBack();
    void trayBringsItBack();
    void titleBarButtons();
    void feedbackLink();
    void mainMenu();
    void guideOpensOffline();
    void unopenableAddressIsTold();
    void hideOptionKeepsItHidden();

private:
    // Looks among the window's own QObject children first, then under its contentItem. Null when
    // neither holds an object of that name.
    QQuickItem* item(const char* name) const
    {
        if (auto* found = m_window->findChild<QQuickItem*>(name))
            return found;
        return m_window->contentItem()->findChild<QQuickItem*>(name);
    }
    QObject* object(const char* name) const
    {
        if (auto* found = m_window->findChild<QObject*>(name))
            return found;
        return m_window->contentItem()->findChild<QObject*>(name);
    }
    QPoint centreOf(QQuickItem* target) const
    {
        // Scene coordinates of a QQuickWindow's items are its window coordinates, which QTest
        // mouse functions take.
        return target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint();
    }
    void click(const char* name)
    {
        QQuickItem* target = item(name);
        // On failure this returns only from click(). The calling test goes on to its next check.
        QVERIFY2(target, name);
        QTest::mouseClick(m_window, Qt::LeftButton, Qt::NoModifier, centreOf(target));
    }
    // A point of the title bar away from its buttons, in window coordinates.
    QPoint titlePoint() const { return QPoint(400, 26); }
    // Mouse events at a global position while the window moves under it.
    void moveTo(const QPoint& global) { QTest::mouseMove(m_window, global - m_window->position()); }

    // Created once in initTestCase and parented to the test object, so they stay alive for every
    // test function.
    QQmlApplicationEngine* m_qml = nullptr;
    Engine* m_engine = nullptr;
    // A QPointer reads as null if the window is destroyed. closeHidesAndShowWinBringsItBack relies
    // on this to tell hiding apart from destruction.
    QPointer<QQuickWindow> m_window;
    // Every URL handed to ProductLinks while the recording opener is installed. init() empties it
    // before each test.
    QList<QUrl> m_opened;
};

void TestMainWindow::initTestCase()
{
    // Replaces the real opener: URLs are only recorded, and true reports each one as opened.
    ProductLinks::setOpener([this](const QUrl& url) {
        m_opened << url;
        return true;
    });
    m_qml = new QQmlApplicationEngine(this);
    m_engine = new Engine(this);
    // Engine::init runs before main.qml is loaded, and createWindows only once the root window
    // exists. hideOptionKeepsItHidden makes its change between init and load.
    m_engine->init(m_qml);
    m_qml->load(QUrl(QStringLiteral("qrc:/qml/main.qml")));
    QCOMPARE(m_qml->rootObjects().size(), 1);
    m_window = qobject_cast<QQuickWindow*>(m_qml->rootObjects().first());
    QVERIFY(m_window);
    m_engine->createWindows(m_qml);
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
}

void TestMainWindow::init()
{
    QVERIFY(m_window);
    // A previous test may have left the window hidden, for example by closing it to the tray.
    if (!m_window->isVisible())
        m_window->show();
    m_window->showNormal();
    // Visibility changes arrive asynchronously from the window system, hence the retrying compare.
    QTRY_COMPARE(m_window->visibility(), QWindow::Windowed);
    m_window->setPosition(40, 30);
    // 1000 x 700 is the windowed size that later tests expect after a restore.
    m_window->resize(1000, 700);
    // maintype 0 is the countdown page; mainMenu changes it to 100.
    m_window->setProperty("maintype", 0);
    m_opened.clear();
    // Parks the pointer at a fixed point away from the title bar, so each test starts its mouse
    // moves from the same place.
    QTest::mouseMove(m_window, QPoint(2, 2));
}

void TestMainWindow::doubleClickTogglesMaximized()
{
    QQuickItem* frame = item("frame");
    QVERIFY(frame);
    // In the normal window the frame is inset by 6 px and has rounded corners of 12. Maximized,
    // both drop to 0.
    QCOMPARE(frame->x(), 6.0); // room for the shadow
    QCOMPARE(frame->property("radius").toReal(), 12.0);

    QTest::mouseDClick(m_window, Qt::LeftButton, Qt::NoModifier, titlePoint());
    QTRY_COMPARE(m_window->visibility(), QWindow::Maximized);
    // Maximizing fills the screen's available geometry, not the whole screen.
    QCOMPARE(m_window->geometry(), m_window->screen()->availableGeometry());
    QTRY_COMPARE(frame->x(), 0.0);
    QCOMPARE(frame->property("radius").toReal(), 0.0);

    QTest::mouseDClick(m_window, Qt::LeftButton, Qt::NoModifier, titlePoint());
    QTRY_COMPARE(m_window->visibility(), QWindow::Windowed);
    QCOMPARE(m_window->size(), QSize(1000, 700));
    QTRY_COMPARE(frame->x(), 6.0);
}

void TestMainWindow::dragMovesWindow()
{
    const QPoint start = m_window->position();
    const QPoint press = start + titlePoint();
    // The press is in window coordinates, but the moves go through moveTo in global coordinates,
    // because the window moves under the pointer while dragging.
    QTest::mousePress(m_window, Qt::LeftButton, Qt::NoModifier, titlePoint());
    for (int step = 1; step <= 5; ++step) {
        // Five steps of (10, 6) end at press + (50, 30). The 50 ms wait exceeds the 40 ms
        // throttle, so each move is applied.
        moveTo(press + QPoint(10 * step, 6 * step));
        QTest::qWait(50);
    }
    // The release point is changed back to window coordinates using the window's position at that
    // moment.
    QTest::mouseRelease(
        m_window, Qt::LeftButton, Qt::NoModifier, press + QPoint(50, 30) - m_window->position());
    QCOMPARE(m_window->position(), start + QPoint(50, 30));
    QCOMPARE(m_window->visibility(), QWindow::Windowed);
}

void TestMainWindow::dragIsThrottled()
{
    const QPoint start = m_window->position();
    const QPoint press = start + titlePoint();
    QSignalSpy xChanges(m_window.data(), &QWindow::xChanged);
    QTest::mousePress(m_window, Qt::LeftButton, Qt::NoModifier, titlePoint());
    // Twenty moves at once: the first is applied, the rest wait for 40 ms.
    for (int step = 1; step <= 20; ++step)
        moveTo(press + QPoint(5 * step, 0));
    // The moves arrive with no event loop in between. Only the first changes x at once; the rest
    // wait for the throttle.
    QCOMPARE(xChanges.count(), 1);
    // After the pause the window ends at the last move, 20 * 5 = 100 px to the right, not at an
    // intermediate step.
    QTRY_COMPARE(m_window->position(), start + QPoint(100, 0)); // the last one, after the pause
    QTest::mouseRelease(
        m_window, Qt::LeftButton, Qt::NoModifier, press + QPoint(100, 0) - m_window->position());
    QCOMPARE(m_window->position(), start + QPoint(100, 0));
}

void TestMainWindow::dragFromMaximizedRestoresUnderCursor()
{
    m_window->showMaximized();
    QTRY_COMPARE(m_window->visibility(), QWindow::Maximized);
    const QRect maximized = m_window->geometry();
    // On a 1920-wide screen starting at x 0, the press is at x 1440 and 20 px below the top, which
    // gives a ratio of 0.75.
    const QPoint press = maximized.topLeft() + QPoint(maximized.width() * 3 / 4, 20);
    const qreal ratio = qreal(press.x() - maximized.x()) / maximized.width();

    QTest::mousePress(m_window, Qt::LeftButton, Qt::NoModifier, press - m_window->position());
    moveTo(press + QPoint(20, 10));
    QTRY_COMPARE(m_window->visibility(), QWindow::Windowed);
    // Leaving maximized by dragging goes back to the 1000 x 700 normal size.
    QCOMPARE(m_window->size(), QSize(1000, 700));
    const QPoint cursor = press + QPoint(20, 10);
    QTest::mouseRelease(m_window, Qt::LeftButton, Qt::NoModifier, cursor - m_window->position());
    // The pointer holds the same share of the width, and the same place in
    // the title bar (the frame gains its 6 px margin).
    QCOMPARE(m_window->x(), qRound(cursor.x() - ratio * 1000));
    // The cursor stays 20 px into the title bar. The restored frame's 6 px inset moves the window
    // up by 6 more.
    QCOMPARE(m_window->y(), cursor.y() - 20 - 6);
}

void TestMainWindow::closeHidesAndShowWinBringsItBack_data()
{
    QTest::addColumn<bool>("maximized");
    QTest::newRow("normal") << false;
    QTest::newRow("maximized") << true;
}

void TestMainWindow::closeHidesAndShowWinBringsItBack()
{
    QFETCH(bool, maximized);
    if (maximized) {
        m_window->showMaximized();
        QTRY_COMPARE(m_window->visibility(), QWindow::Maximized);
    }
    QQuickWindow* before = m_window;
    // Closing only hides the window. The same QQuickWindow object must still exist afterwards.
    m_window->close();
    QVERIFY(!m_window->isVisible());
    QVERIFY(m_window); // only hidden
    QCOMPARE(m_window.data(), before);

    // Emitted straight from the test. The window comes back in the visibility it had before
    // closing, maximized included.
    emit m_engine->appLifeCycle()->showWin();
    QTRY_VERIFY(m_window->isVisible());
    QTRY_COMPARE(m_window->visibility(), maximized ? QWindow::Maximized : QWindow::Windowed);
}

void TestMainWindow::trayBringsItBack()
{
    TrayManager* tray = m_engine->trayManager();
    m_window->close();
    QVERIFY(!m_window->isVisible());
    // A double click on the tray icon shows the hidden window.
    tray->handleActivated(QSystemTrayIcon::DoubleClick);
    QTRY_VERIFY(m_window->isVisible());

    m_window->close();
    // Opens the tray's own menu window. Its "trayShowItem" entry shows the main window and closes
    // the menu.
    tray->showMenu(true);
    QQuickWindow* menu = tray->menuWindow();
    auto* entry = menu->findChild<QQuickItem*>("trayShowItem");
    QVERIFY(entry);
    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, centreOf(entry));
    QTRY_VERIFY(m_window->isVisible());
    QTRY_VERIFY(!menu->isVisible());
}

void TestMainWindow::titleBarButtons()
{
    QQuickItem* title = item("titleText");
    QVERIFY(title);
    // The title text is the product name, a space, then the version reported by AppLifeCycle.
    QCOMPARE(title->property("text").toString(),
        QStringLiteral("Quellon倒计时 ") + m_engine->appLifeCycle()->getVersion());
    QCOMPARE(item("closeButton")->property("tooltip").toString(), QStringLiteral("最小化到托盘"));
    QCOMPARE(item("feedbackButton")->property("tooltip").toString(), QStringLiteral("产品反馈"));

    click("minimizeButton");
    // windowState is checked here, not visibility. showWin then restores the window to Windowed.
    QTRY_COMPARE(m_window->windowState(), Qt::WindowMinimized);
    emit m_engine->appLifeCycle()->showWin();
    QTRY_COMPARE(m_window->visibility(), QWindow::Windowed);

    // The close button hides the window to the tray, as its tooltip says, and showWin brings it
    // back.
    click("closeButton");
    QTRY_VERIFY(!m_window->isVisible());
    emit m_engine->appLifeCycle()->showWin();
    QTRY_VERIFY(m_window->isVisible());
}

void TestMainWindow::feedbackLink()
{
    click("feedbackButton");
    // The opener is called during the click itself, so the list is checked at once, with no retry.
    QCOMPARE(m_opened.size(), 1);
    const QUrl url = m_opened.first();
    QCOMPARE(url.host(), ProductLinks::homePage().host());
    const QUrlQuery query(url);
    QCOMPARE(query.queryItemValue(QStringLiteral("productId")), QString::fromLatin1(Engine::kProductId));
    QCOMPARE(query.queryItemValue(QStringLiteral("productName"), QUrl::FullyDecoded),
        QStringLiteral("Quellon倒计时"));
    // The fully encoded URL must carry the name as percent-encoded UTF-8. The URL is printed if
    // the check fails.
    QVERIFY2(url.toString(QUrl::FullyEncoded)
                 .contains(QLatin1String("productName=Quellon%E5%80%92%E8%AE%A1%E6%97%B6")),
        qPrintable(url.toString(QUrl::FullyEncoded)));
}

void TestMainWindow::mainMenu()
{
    QQuickItem* menuButton = item("naviMenu");
    QVERIFY(menuButton);
    click("naviMenu");
    QQuickItem* entry = nullptr;
    // The menu entries may only exist once the menu opens. The lookup sits inside the retry so it
    // is repeated until the entry is found and visible.
    QTRY_VERIFY((entry = item("menuLatestVersion")) && entry->isVisible());
    // The menu opens above its button.
    QVERIFY(entry->mapToScene(QPointF(0, 0)).y() < menuButton->mapToScene(QPointF(0, 0)).y());
    QTest::mouseClick(m_window, Qt::LeftButton, Qt::NoModifier, centreOf(entry));
    QTRY_COMPARE(m_opened.size(), 1);
    // "Latest version" opens the home page, and clicking the entry closes the menu.
    QCOMPARE(m_opened.takeFirst(), ProductLinks::homePage());
    QTRY_VERIFY(!entry->isVisible());

    click("naviMenu");
    QQuickItem* settings = nullptr;
    QTRY_VERIFY((settings = item("menuSettings")) && settings->isVisible());
    QTest::mouseClick(m_window, Qt::LeftButton, Qt::NoModifier, centreOf(settings));
    // The settings entry switches to page 100 and leaves the navigation button checked, without
    // opening any URL.
    QTRY_COMPARE(m_window->property("maintype").toInt(), 100);
    QVERIFY(menuButton->property("checked").toBool());
    QVERIFY(item("settingsPage")->isVisible());
    QVERIFY(!item("countdownPage")->isVisible());
    QVERIFY(m_opened.isEmpty());
}

void TestMainWindow::guideOpensOffline()
{
    click("naviMenu");
    QQuickItem* entry = nullptr;
    QTRY_VERIFY((entry = item("menuGuide")) && entry->isVisible());
    QTest::mouseClick(m_window, Qt::LeftButton, Qt::NoModifier, centreOf(entry));
    QObject* dialog = nullptr;
    QTRY_VERIFY((dialog = object("userGuideDialog")));
    QTRY_VERIFY(dialog->property("opened").toBool());
    // Shipped inside the program: no browser, no address.
    QVERIFY(m_opened.isEmpty());
    QQuickItem* text = item("guideText");
    QVERIFY(text);
    // The offline guide text must mention each listed topic. A missing one is named in the
    // failure.
    for (const char* topic : { "倒计时", "番茄钟", "计划本", "records.ini", "holidays.json" })
        QVERIFY2(text->property("text").toString().contains(QString::fromUtf8(topic)), topic);
    QMetaObject::invokeMethod(dialog, "close");
    QTRY_VERIFY(!dialog->property("visible").toBool());
}

void TestMainWindow::unopenableAddressIsTold()
{
    // Makes every open fail, then restores the recording opener right after the click, so later
    // tests record URLs again.
    ProductLinks::setOpener([](const QUrl&) { return false; });
    click("feedbackButton");
    ProductLinks::setOpener([this](const QUrl& url) {
        m_opened << url;
        return true;
    });
    QObject* tip = nullptr;
    QTRY_VERIFY((tip = object("linkFailedTip")));
    QTRY_VERIFY(tip->property("opened").toBool());
    // The failure tip quotes the feedback page's address so the user still learns it.
    QVERIFY(tip->property("tipContent").toString().contains(ProductLinks::feedbackPage().toString()));
    QMetaObject::invokeMethod(tip, "close");
    QTRY_VERIFY(!tip->property("visible").toBool());
}

void TestMainWindow::hideOptionKeepsItHidden()
{
    // Its own engine pair on the stack, so changing the start-up option does not touch the shared
    // window.
    QQmlApplicationEngine qml;
    Engine engine;
    engine.init(&qml);
    // Set after init and before main.qml loads, so the window never shows on start.
    engine.appLifeCycle()->setInitShowMain(false);
    qml.load(QUrl(QStringLiteral("qrc:/qml/main.qml")));
    QCOMPARE(qml.rootObjects().size(), 1);
    auto* window = qobject_cast<QQuickWindow*>(qml.rootObjects().first());
    // Gives the window 100 ms in which it could show itself, before checking that it did not.
    QTest::qWait(100);
    QVERIFY(!window->isVisible());
    emit engine.appLifeCycle()->showWin();
    QTRY_VERIFY(window->isVisible());
    QCOMPARE(window->visibility(), QWindow::Windowed);
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"

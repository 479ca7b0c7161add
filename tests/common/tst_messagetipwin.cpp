/*
 * Tests MessageTipWin, which loads a QML notice window into a QQmlApplicationEngine and fills it
 * from showTip. init gives each test a fresh engine and tip. It registers the shared QML types and
 * sets theme and messageTipWin as context properties before creating the window. cleanup fails the
 * test if the engine reported any QML warning. The checks find items by objectName (tipTitle,
 * tipText, closeButton) and cover creating the window once, a tip given before the window exists,
 * the default title, staying open until closed, a bad URL, and window height growing with the text
 * up to a limit.
 */
#include "messagetipwin.h"
#include "qmltypes.h"
#include "themeobject.h"

#include <QQmlApplicationEngine>
#include <QRegularExpression>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

class TestMessageTipWin : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void createsWindowOnce();
    void showTipSetsTextAndShows();
    void tipBeforeWindowShowsWhenBuilt();
    void emptyTitleShowsDefault();
    void staysUntilClosed();
    void badUrlFails();
    void longTextGrowsThenScrolls_data();
    void longTextGrowsThenScrolls();

private:
    // A missing item yields "<missing>", so the comparison fails with a readable value instead of
    // dereferencing null.
    QString textOf(const char* name) const
    {
        auto* item = m_tip->window()->findChild<QQuickItem*>(name);
        return item ? item->property("text").toString() : QStringLiteral("<missing>");
    }
    QQmlApplicationEngine* m_engine = nullptr;
    MessageTipWin* m_tip = nullptr;
    ThemeObject m_theme;
    // Warnings collect over a whole test and are checked in cleanup.
    QList<QQmlError> m_warnings;
};

void TestMessageTipWin::init()
{
    m_engine = new QQmlApplicationEngine;
    m_tip = new MessageTipWin;
    m_warnings.clear();
    connect(m_engine, &QQmlEngine::warnings, this, [this](const QList<QQmlError>& w) { m_warnings += w; });
    // The notice window uses the application's shared controls and fonts.
    registerQmlTypes();
    m_engine->rootContext()->setContextProperty("theme", &m_theme);
    m_engine->rootContext()->setContextProperty("messageTipWin", m_tip);
    QVERIFY(m_tip->createWindow(m_engine, QUrl("qrc:/qml/MessageTipWin.qml")));
}

void TestMessageTipWin::cleanup()
{
    QVERIFY2(m_warnings.isEmpty(), qPrintable(m_warnings.value(0).toString()));
    // The tip is deleted before the engine that created its window.
    delete m_tip;
    delete m_engine;
}

void TestMessageTipWin::createsWindowOnce()
{
    QQuickWindow* window = m_tip->window();
    QVERIFY(window);
    QVERIFY(!window->isVisible());
    // A second createWindow still succeeds and keeps the window it already built.
    QVERIFY(m_tip->createWindow(m_engine, QUrl("qrc:/qml/MessageTipWin.qml")));
    QCOMPARE(m_tip->window(), window);
    QCOMPARE(window->size(), QSize(420, 186));
}

void TestMessageTipWin::showTipSetsTextAndShows()
{
    QSignalSpy titleSpy(m_tip, &MessageTipWin::titleChanged);
    m_tip->showTip("倒计时结束", "【生日】倒计时已结束！");
    QVERIFY(m_tip->window()->isVisible());
    QCOMPARE(textOf("tipTitle"), QStringLiteral("倒计时结束"));
    QCOMPARE(textOf("tipText"), QStringLiteral("【生日】倒计时已结束！"));
    m_tip->showTip("倒计时结束", "second");
    // The same title given twice emits titleChanged only once. The second call changes only the
    // text.
    QCOMPARE(titleSpy.count(), 1);
    QCOMPARE(textOf("tipText"), QStringLiteral("second"));
}

void TestMessageTipWin::tipBeforeWindowShowsWhenBuilt()
{
    // The window is built after the main window's first frame; a notice
    // given before then is not lost.
    MessageTipWin early;
    // The context property points at early so that the window built for it binds to its title and
    // text. It is set back to m_tip before early goes out of scope.
    m_engine->rootContext()->setContextProperty("messageTipWin", &early);
    early.showTip("提示", "早到的提示");
    QVERIFY(early.createWindow(m_engine, QUrl("qrc:/qml/MessageTipWin.qml")));
    QVERIFY(early.window()->isVisible());
    QCOMPARE(early.window()->findChild<QQuickItem*>("tipText")->property("text").toString(),
             QStringLiteral("早到的提示"));
    m_engine->rootContext()->setContextProperty("messageTipWin", m_tip);
}

void TestMessageTipWin::emptyTitleShowsDefault()
{
    m_tip->showTip(QString(), "text");
    QCOMPARE(textOf("tipTitle"), QStringLiteral("提示"));
}

void TestMessageTipWin::staysUntilClosed()
{
    m_tip->showTip("t", "x");
    // Nothing is left that could hide it later: no timer, pointer or not.
    QVERIFY(m_tip->findChildren<QTimer*>().isEmpty());
    QVERIFY(m_tip->window()->findChildren<QTimer*>().isEmpty());
    // A Leave event followed by a round of event processing would trigger any hide-on-leave
    // behaviour, yet the window must stay visible.
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(m_tip->window(), &leave);
    QCoreApplication::processEvents();
    QVERIFY(m_tip->window()->isVisible());

    auto* close = m_tip->window()->findChild<QQuickItem*>("closeButton");
    QVERIFY(close);
    // invokeMethod emits the button's clicked signal, the same way a press would.
    QVERIFY(QMetaObject::invokeMethod(close, "clicked"));
    QVERIFY(!m_tip->window()->isVisible());
}

void TestMessageTipWin::badUrlFails()
{
    MessageTipWin other;
    // ignoreMessage expects the critical message and keeps it out of the output, and the test
    // fails if the message never arrives.
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("create message tip window failed.*"));
    QVERIFY(!other.createWindow(m_engine, QUrl("qrc:/qml/NoSuchFile.qml")));
    QVERIFY(!other.window());
    other.showTip("a", "b"); // no window: nothing happens
}

void TestMessageTipWin::longTextGrowsThenScrolls_data()
{
    QTest::addColumn<QString>("tip");
    QTest::addColumn<QString>("height"); // "least", "between" or "most"
    QTest::newRow("one line") << QStringLiteral("【生日】倒计时已结束！") << "least";
    // The phrase repeated 20 times wraps over several lines; repeated 500 times it needs more than
    // the maximum height.
    QTest::newRow("eight lines") << QStringLiteral("倒计时已结束，").repeated(20) << "between";
    QTest::newRow("a whole page") << QStringLiteral("倒计时已结束，").repeated(500) << "most";
}

void TestMessageTipWin::longTextGrowsThenScrolls()
{
    QFETCH(QString, tip);
    QFETCH(QString, height);
    m_tip->showTip(QStringLiteral("倒计时结束"), tip);
    QQuickWindow* window = m_tip->window();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    const int least = window->property("minHeight").toInt();
    const int most = window->property("maxHeight").toInt();
    // The content follows the window's size once the platform has applied it.
    QTRY_COMPARE(window->contentItem()->height(), qreal(window->height()));
    if (height == "least")
        QCOMPARE(window->height(), least);
    else if (height == "most")
        QCOMPARE(window->height(), most);
    else
        QVERIFY2(window->height() > least && window->height() < most,
            qPrintable(QString::number(window->height())));

    // The whole text is in view, or it scrolls: never cut off.
    auto* text = window->findChild<QQuickItem*>("tipText");
    // tipText sits in a content item whose parent is the scrolling area.
    auto* area = text->parentItem()->parentItem();
    QVERIFY(area->inherits("QQuickFlickable"));
    const qreal contentHeight = area->property("contentHeight").toReal();
    QCOMPARE(contentHeight, text->height());
    if (height == "most")
        QVERIFY(contentHeight > area->height());
    else
        QVERIFY(contentHeight <= area->height());
    // The area must end inside the window, so no part of the text is hidden below its bottom edge.
    QVERIFY(area->y() + area->height() <= window->height());

    // Grown from the bottom: the window stays on the screen.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // availableGeometry leaves out the taskbar, so growing the window must not push it under the
    // taskbar or off the screen.
    QVERIFY(screen.contains(window->geometry()));
}

QTEST_MAIN(TestMessageTipWin)
#include "tst_messagetipwin.moc"

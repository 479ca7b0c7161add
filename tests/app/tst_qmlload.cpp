// Loads the real main window with the real Engine and fails on any warning,
// at load time and while the user moves around.
#include "engine.h"
#include "messagetipwin.h"

#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

namespace {
QStringList g_warnings;
QtMessageHandler g_previous = nullptr;

void recordWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // Noise of the offscreen platform plugin, not of our files: it cannot
    // raise windows, and Qt's X11 tray fallback looks for an X11 signal there.
    const bool platformNoise = message.startsWith(QLatin1String("This plugin does not support"))
        || message.contains(QLatin1String("systemTrayWindowChanged"));
    if (type != QtDebugMsg && type != QtInfoMsg && !platformNoise)
        g_warnings << message;
    g_previous(type, context, message);
}
} // namespace

class TestQmlLoad : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void mainWindowLoadsWithoutWarnings();
    void switchingPagesWarnsNothing();
    void noticeWindowWarnsNothing();
    void cleanupTestCase();

private:
    QQuickItem* item(const char* name) const
    {
        return m_window ? m_window->findChild<QQuickItem*>(name) : nullptr;
    }
    void click(QQuickItem* target)
    {
        const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        QTest::mouseClick(m_window, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    }

    QQmlApplicationEngine* m_qml = nullptr;
    Engine* m_engine = nullptr;
    QQuickWindow* m_window = nullptr;
};

void TestQmlLoad::initTestCase()
{
    g_previous = qInstallMessageHandler(recordWarnings);
}

void TestQmlLoad::mainWindowLoadsWithoutWarnings()
{
    m_qml = new QQmlApplicationEngine;
    m_engine = new Engine;
    m_engine->init(m_qml);
    m_qml->load(QUrl(QStringLiteral("qrc:/qml/main.qml")));
    QCOMPARE(m_qml->rootObjects().size(), 1);
    m_window = qobject_cast<QQuickWindow*>(m_qml->rootObjects().first());
    QVERIFY(m_window);
    m_engine->createWindows(m_qml);
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    QCOMPARE(m_window->title(), QStringLiteral("Quellon倒计时"));
    QCOMPARE(m_window->size(), QSize(1000, 700));
    QVERIFY2(g_warnings.isEmpty(), qPrintable(g_warnings.join('\n')));
}

void TestQmlLoad::switchingPagesWarnsNothing()
{
    QVERIFY(m_window);
    const char* buttons[] = {"naviPomodoro", "naviPlanNotes", "naviCountdown"};
    const int types[] = {1, 2, 0};
    for (int i = 0; i < 3; ++i) {
        QQuickItem* button = item(buttons[i]);
        QVERIFY2(button, buttons[i]);
        click(button);
        QTRY_COMPARE(m_window->property("maintype").toInt(), types[i]);
    }
    QVERIFY2(g_warnings.isEmpty(), qPrintable(g_warnings.join('\n')));
}

void TestQmlLoad::noticeWindowWarnsNothing()
{
    MessageTipWin* tip = m_engine->messageTipWin();
    QVERIFY(tip->window());
    tip->showTip(QString(), QString(2000, QChar(0x5012)));
    QVERIFY(tip->window()->isVisible());
    QTest::qWait(50);
    QVERIFY2(g_warnings.isEmpty(), qPrintable(g_warnings.join('\n')));
}

void TestQmlLoad::cleanupTestCase()
{
    qInstallMessageHandler(g_previous);
}

QTEST_MAIN(TestQmlLoad)
#include "tst_qmlload.moc"

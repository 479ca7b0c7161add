// Notices handed to the desktop's notification service: a private session
// bus (dbus-daemon) with a small stand-in for the service, checking what
// arrives, and the quiet behaviour without a service or a bus.
#include "desktopnotifier.h"
#include "messagetipwin.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QGuiApplication>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {
struct Received
{
    QString app;
    uint replaces;
    QString summary;
    QString body;
    QStringList actions;
    QVariantMap hints;
    int timeout;
};

// Lines that mention "system notification", collected by recordMessage; the tests count them to
// check that a failure is logged once, not once per notice. init empties it before each test.
QStringList g_log;
// The handler that was installed before recordMessage, saved in initTestCase; recordMessage
// forwards to it and cleanupTestCase puts it back.
QtMessageHandler g_previous = nullptr;
void recordMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    // Only notification messages are recorded, but every message, recorded or not, still goes on
    // to the previous handler so test output is unchanged.
    if (text.contains(QLatin1String("system notification")))
        g_log << text;
    g_previous(type, context, text);
}
} // namespace

// Stands in for the desktop's notification service.
class FakeNotifications : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    // Calls in the order they arrived; Notify returns the size of this list, so the first notice
    // gets id 1, the second id 2.
    QList<Received> calls;

public slots:
    // Exported with ExportAllSlots on the "service" connection. Its name and argument list are
    // what let it answer Notify calls on the interface named in Q_CLASSINFO; icon is accepted but
    // not stored.
    uint Notify(const QString& app, uint replaces, const QString& icon, const QString& summary,
        const QString& body, const QStringList& actions, const QVariantMap& hints, int timeout)
    {
        Q_UNUSED(icon)
        calls << Received { app, replaces, summary, body, actions, hints, timeout };
        // A nonzero id equal to the call's position counted from one.
        return uint(calls.size());
    }
};

class TestDesktopNotifier : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void noticeArrivesOnce();
    void withoutServiceLoggedOnce();
    void withoutBusLoggedOnce();
    void cleanupTestCase();

private:
    // Directory that holds the private bus's socket, given to the daemon through --address.
    QTemporaryDir m_dir;
    QProcess m_daemon;
    // Bus address the daemon prints when it starts; each connection in the tests is made to it.
    QString m_address;
    FakeNotifications m_fake;
};

void TestDesktopNotifier::initTestCase()
{
    // Without dbus-daemon the whole test case is skipped, and cleanupTestCase then finds nothing
    // to restore or kill.
    const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
    if (daemon.isEmpty())
        QSKIP("dbus-daemon is not installed (scripts/deps installs it)");
    QVERIFY(m_dir.isValid());
    // --nofork keeps the daemon as this QProcess's own child so cleanupTestCase can kill it, and
    // --print-address=1 writes the address as one line on standard output.
    m_daemon.start(daemon,
        { QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1"),
            QStringLiteral("--address=unix:dir=") + m_dir.path() });
    QVERIFY(m_daemon.waitForStarted(10000));
    // Waits until a whole line can be read or a 10-second wait yields nothing, so a partly written
    // address is never taken.
    while (!m_daemon.canReadLine() && m_daemon.waitForReadyRead(10000)) { }
    m_address = QString::fromLocal8Bit(m_daemon.readLine()).trimmed();
    // An empty address fails the setup and shows the daemon's standard error as the reason.
    QVERIFY2(!m_address.isEmpty(), m_daemon.readAllStandardError().constData());

    // Named "service" so that withoutServiceLoggedOnce can look the same connection up again and
    // cleanupTestCase can close it.
    QDBusConnection service = QDBusConnection::connectToBus(m_address, QStringLiteral("service"));
    QVERIFY(service.isConnected());
    QVERIFY(service.registerObject(
        QString::fromLatin1(DesktopNotifier::kPath), &m_fake, QDBusConnection::ExportAllSlots));
    // Owning the well-known service name routes the notifier's calls to m_fake.
    QVERIFY(service.registerService(QString::fromLatin1(DesktopNotifier::kService)));
    // Installed only after the bus is set up.
    g_previous = qInstallMessageHandler(recordMessage);
}

void TestDesktopNotifier::init()
{
    // Each test starts with no recorded messages and no received calls.
    g_log.clear();
    m_fake.calls.clear();
}

void TestDesktopNotifier::noticeArrivesOnce()
{
    MessageTipWin tip; // no window: the notice goes on all the same
    DesktopNotifier notifier;
    // A second named connection, so the notifier is a different bus client from the service it
    // calls.
    notifier.setConnection(QDBusConnection::connectToBus(m_address, QStringLiteral("program")));
    notifier.setApplication(QStringLiteral("Quellon倒计时"), QStringLiteral(":/images/app@2x.png"));
    // A shown tip is what triggers the notice; the test checks that one showTip leads to exactly
    // one Notify call.
    connect(&tip, &MessageTipWin::tipShown, &notifier, &DesktopNotifier::notify);
    // delivered is waited for with QTRY_COMPARE, which lets events run until the reply has been
    // handled.
    QSignalSpy delivered(&notifier, &DesktopNotifier::delivered);

    tip.showTip(QStringLiteral("倒计时结束"), QStringLiteral("【生日】倒计时已结束！"));
    QTRY_COMPARE(delivered.count(), 1);
    QCOMPARE(m_fake.calls.size(), 1);
    const Received& end = m_fake.calls.first();
    QCOMPARE(end.app, QStringLiteral("Quellon倒计时"));
    QCOMPARE(end.summary, QStringLiteral("倒计时结束"));
    QCOMPARE(end.body, QStringLiteral("【生日】倒计时已结束！"));
    // Under the freedesktop notification spec, replaces 0 asks for a new notice and timeout -1
    // leaves the display time to the server.
    QCOMPARE(end.replaces, 0u);
    QVERIFY(end.actions.isEmpty());
    QCOMPARE(end.timeout, -1);

    // The program's icon as pixels: the service cannot read the program's resources.
    QVERIFY(end.hints.contains(QStringLiteral("image-data")));
    // The image-data hint comes as a D-Bus structure, read here in the spec's order: width,
    // height, row stride, has-alpha, bits per sample, channels, pixel bytes.
    const QDBusArgument image = end.hints.value(QStringLiteral("image-data")).value<QDBusArgument>();
    int width = 0, height = 0, stride = 0, bits = 0, channels = 0;
    bool alpha = false;
    QByteArray pixels;
    image.beginStructure();
    image >> width >> height >> stride >> alpha >> bits >> channels >> pixels;
    image.endStructure();
    QCOMPARE(QSize(width, height), QSize(64, 64));
    QCOMPARE(channels, 4);
    // The byte count must equal stride times rows; for 64 pixels of 4 channels with a stride of
    // 256, that is 256 × 64 = 16384.
    QCOMPARE(pixels.size(), stride * height);

    // The next notice is the next call: nothing was sent twice.
    tip.showTip(QStringLiteral("倒计时提醒"), QStringLiteral("【生日】还有 10 分钟"));
    QTRY_COMPARE(delivered.count(), 2);
    QCOMPARE(m_fake.calls.size(), 2);
    QCOMPARE(m_fake.calls.at(1).summary, QStringLiteral("倒计时提醒"));
    // A delivered notice logs nothing.
    QVERIFY(g_log.isEmpty());
}

void TestDesktopNotifier::withoutServiceLoggedOnce()
{
    // Looks up the existing "service" connection by name instead of opening a new one.
    QDBusConnection service(QStringLiteral("service"));
    // With the name released, the notifier's calls have no service to reach.
    QVERIFY(service.unregisterService(QString::fromLatin1(DesktopNotifier::kService)));

    DesktopNotifier notifier;
    notifier.setConnection(QDBusConnection::connectToBus(m_address, QStringLiteral("lonely")));
    QSignalSpy failed(&notifier, &DesktopNotifier::failed);
    for (int i = 0; i < 3; ++i)
        notifier.notify(QStringLiteral("倒计时结束"), QStringLiteral("第 %1 次").arg(i));
    // Each of the three notices reports failed, yet only one log line is written for all of them.
    QTRY_COMPARE(failed.count(), 3);
    QCOMPARE(g_log.size(), 1);
    QVERIFY(m_fake.calls.isEmpty());

    // Takes the service name back so that any test run after this one finds the service again.
    QVERIFY(service.registerService(QString::fromLatin1(DesktopNotifier::kService)));
}

void TestDesktopNotifier::withoutBusLoggedOnce()
{
    DesktopNotifier notifier;
    // A connection name that was never opened gives an unconnected connection; the checks below
    // run right after the calls, without waiting: one log line and no failed signal.
    notifier.setConnection(QDBusConnection(QStringLiteral("no such bus")));
    QSignalSpy failed(&notifier, &DesktopNotifier::failed);
    notifier.notify(QStringLiteral("倒计时结束"), QStringLiteral("一"));
    notifier.notify(QStringLiteral("倒计时结束"), QStringLiteral("二"));
    QCOMPARE(g_log.size(), 1);
    QCOMPARE(failed.count(), 0);
}

void TestDesktopNotifier::cleanupTestCase()
{
    // The handler is restored only if initTestCase got as far as installing it.
    if (g_previous)
        qInstallMessageHandler(g_previous);
    QDBusConnection::disconnectFromBus(QStringLiteral("service"));
    QDBusConnection::disconnectFromBus(QStringLiteral("program"));
    QDBusConnection::disconnectFromBus(QStringLiteral("lonely"));
    // The daemon is killed only if it was started; a skipped run never started it.
    if (m_daemon.state() != QProcess::NotRunning) {
        m_daemon.kill();
        m_daemon.waitForFinished(10000);
    }
}

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication.
QTEST_GUILESS_MAIN(TestDesktopNotifier)
#include "tst_desktopnotifier.moc"

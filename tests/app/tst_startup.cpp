// Starts the built program as a user would, each scenario with its own HOME
// and runtime folder, and checks the single-instance hand-over.
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <functional>
#include <memory>
#include <sys/resource.h>
#include <vector>

namespace {
// Default wait, in milliseconds, for a started program to print a line or to exit.
constexpr int kStartMs = 30000;

// Runs the built program with HOME and every XDG folder inside the test's own directory, so
// scenarios cannot see each other's locks or sockets. The destructor kills whatever is still
// running.
class App
{
public:
    App(const QString& home, const QStringList& args = {},
        const std::function<void(QProcessEnvironment&)>& adjust = {})
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", home);
        env.insert("XDG_RUNTIME_DIR", home + "/runtime");
        env.insert("XDG_CONFIG_HOME", home + "/config");
        env.insert("XDG_DATA_HOME", home + "/data");
        env.insert("XDG_CACHE_HOME", home + "/cache");
        // Applied after the defaults, so a scenario can override or remove any of them.
        if (adjust)
            adjust(env);
        m_process.setProcessEnvironment(env);
        // The binary's location comes from COUNTDOWN_BIN_DIR in the test's environment.
        m_process.setProgram(qEnvironmentVariable("COUNTDOWN_BIN_DIR") + "/countdown");
        m_process.setArguments(args);
        // Starts without waiting; callers use waitFor or finished to synchronise.
        m_process.start();
    }
    ~App()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }

    // Reading drains QProcess's buffers, so text is kept in m_output to let repeated calls see
    // everything so far. Stderr is appended before stdout, so ordering between the two streams is
    // not preserved.
    QString output()
    {
        m_output += QString::fromUtf8(m_process.readAllStandardError());
        m_output += QString::fromUtf8(m_process.readAllStandardOutput());
        return m_output;
    }
    // Polls in 100 ms steps until the text appears, the time runs out, or the process exits. The
    // final check catches text written just before an exit.
    bool waitFor(const QString& text, int ms = kStartMs)
    {
        QElapsedTimer timer;
        timer.start();
        while (!output().contains(text)) {
            if (timer.elapsed() > ms || m_process.state() == QProcess::NotRunning)
                return output().contains(text);
            m_process.waitForReadyRead(100);
        }
        return true;
    }
    // Returns false if the process is still running after `ms`.
    bool finished(int ms = kStartMs) { return m_process.waitForFinished(ms); }
    int exitCode() const { return m_process.exitCode(); }
    bool running() const { return m_process.state() == QProcess::Running; }
    qint64 pid() const { return m_process.processId(); }
    // On Unix QProcess::kill sends SIGKILL, so the program gets no chance to remove its lock file.
    void kill9()
    {
        m_process.kill();
        m_process.waitForFinished();
    }

private:
    QProcess m_process;
    QString m_output;
};
} // namespace

class TestStartup : public QObject
{
    Q_OBJECT

private slots:
    // QTest calls this before every test function and every data row, giving each a fresh HOME.
    void init();
    void firstStartCreatesDataDir();
    void hideOption_data();
    void hideOption();
    void secondStartHandsOver();
    void otherMessageChangesNothing();
    void unknownOptionRejected();
    void staleLockAfterKill();
    void hungFirstInstanceStillLetsSecondExit();
    void unwritableDataDirStillStarts();
    void userVariableDoesNotMakeAnotherUser_data();
    void userVariableDoesNotMakeAnotherUser();
    void lockNamingAnotherLiveProcessIsStale();
    void floodOfConnectionsStillHandsOver();
    void idleConnectionIsDropped();
    void failedAcceptKeepsListening();
    void noRuntimeFolderUsesAPrivateOne();

private:
    QString home() const { return m_home->path(); }
    // Resetting deletes the previous QTemporaryDir, which removes its folder and contents.
    QScopedPointer<QTemporaryDir> m_home;
};

void TestStartup::init()
{
    m_home.reset(new QTemporaryDir);
    QDir(home()).mkpath("runtime");
    // The runtime folder is made owner-only (0700), as a per-user runtime folder normally is.
    QFile::setPermissions(
        home() + "/runtime", QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

void TestStartup::firstStartCreatesDataDir()
{
    QVERIFY(!QDir(home() + "/Documents/countdown").exists());
    App app(home());
    // "info: false" is the line printed once start-up completes when the window is not hidden.
    QVERIFY2(app.waitFor("info: false"), qPrintable(app.output()));
    QVERIFY(QDir(home() + "/Documents/countdown").exists());
    QVERIFY(app.output().contains(" ++++++++++ countdown start now ++++++++++ "));
    QVERIFY(QFile::exists(home() + "/Documents/countdown/logs/countdown.log"));
}

void TestStartup::hideOption_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("line");
    // Both one- and two-dash spellings of the option must be accepted.
    QTest::newRow("none") << QStringList {} << "info: false";
    QTest::newRow("double dash") << QStringList { "--hideMainWindow" } << "info: true";
    QTest::newRow("single dash") << QStringList { "-hideMainWindow" } << "info: true";
}

void TestStartup::hideOption()
{
    QFETCH(QStringList, args);
    QFETCH(QString, line);
    App app(home(), args);
    QVERIFY2(app.waitFor(line), qPrintable(app.output()));
}

void TestStartup::secondStartHandsOver()
{
    // The first instance is started hidden, so a later "show main window" line can only come from
    // the hand-over.
    App first(home(), { "--hideMainWindow" });
    QVERIFY2(first.waitFor("info: true"), qPrintable(first.output()));

    App second(home());
    // The second instance must exit on its own with status 0, without running its normal start-up.
    QVERIFY(second.finished());
    QCOMPARE(second.exitCode(), 0);
    QVERIFY2(second.output().contains("quit for exist one."), qPrintable(second.output()));
    QVERIFY2(!second.output().contains("countdown start now"), qPrintable(second.output()));

    QVERIFY2(first.waitFor("show main window on request."), qPrintable(first.output()));
    QVERIFY(first.running());
}

void TestStartup::otherMessageChangesNothing()
{
    App first(home(), { "--hideMainWindow" });
    QVERIFY2(first.waitFor("info: true"), qPrintable(first.output()));
    const QStringList sockets
        = QDir(home() + "/runtime").entryList({ "Hourwick_App_Inst*.socket" }, QDir::System);
    QCOMPARE(sockets.size(), 1);

    QLocalSocket socket;
    socket.connectToServer(home() + "/runtime/" + sockets.first());
    QVERIFY(socket.waitForConnected(5000));
    socket.write("hello\n");
    QVERIFY(socket.waitForBytesWritten(5000));
    // Sends a line the program does not treat as a show request. The program must log it and
    // nothing else.
    socket.disconnectFromServer();

    QVERIFY2(first.waitFor("instance message: \"hello\""), qPrintable(first.output()));
    // Gives a wrongly triggered show request time to appear in the log before checking it is
    // absent.
    QTest::qWait(200);
    QVERIFY(!first.output().contains("show main window on request."));
    QVERIFY(first.running());
}

void TestStartup::unknownOptionRejected()
{
    App app(home(), { "--bogus" });
    QVERIFY(app.finished());
    QVERIFY(app.exitCode() != 0);
    QVERIFY2(app.output().contains("Unknown option 'bogus'"), qPrintable(app.output()));
}

void TestStartup::staleLockAfterKill()
{
    {
        App first(home());
        QVERIFY2(first.waitFor("info: false"), qPrintable(first.output()));
        first.kill9();
    }
    // The killed process left its lock file behind, which is hidden, hence QDir::Hidden.
    QVERIFY(!QDir(home() + "/runtime").entryList({ "*.lock" }, QDir::Files | QDir::Hidden).isEmpty());

    // A lock whose owner is dead must not block a new first instance.
    App next(home(), { "--hideMainWindow" });
    QVERIFY2(next.waitFor("info: true"), qPrintable(next.output()));
    QVERIFY(!next.output().contains("quit for exist one."));

    App third(home());
    QVERIFY(third.finished());
    QCOMPARE(third.exitCode(), 0);
    QVERIFY(next.waitFor("show main window on request."));
}

void TestStartup::hungFirstInstanceStillLetsSecondExit()
{
    App first(home());
    QVERIFY2(first.waitFor("info: false"), qPrintable(first.output()));
    // kill(0, ...) would stop this test and everything in its process group.
    const pid_t firstPid = pid_t(first.pid());
    // processId() is 0 when the process is not running, and kill with pid 0 would reach the whole
    // group.
    QVERIFY2(firstPid > 0, qPrintable(first.output()));
    ::kill(firstPid, SIGSTOP);

    App second(home());
    const bool done = second.finished(15000);
    ::kill(firstPid, SIGCONT);
    QVERIFY(done);
    QCOMPARE(second.exitCode(), 0);
    // The message was queued in the socket and arrives once the first wakes.
    QVERIFY2(first.waitFor("show main window on request."), qPrintable(first.output()));
}

void TestStartup::unwritableDataDirStillStarts()
{
    // A plain file where the Documents folder belongs makes creating the data folder fail.
    QFile blocker(home() + "/Documents");
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    App app(home());
    QVERIFY2(app.waitFor("info: false"), qPrintable(app.output()));
    QVERIFY(app.output().contains("cannot create data directory"));
    QVERIFY(app.running());
}

void TestStartup::userVariableDoesNotMakeAnotherUser_data()
{
    QTest::addColumn<QString>("user"); // empty: no USER at all
    QTest::newRow("another USER") << "somebody-else";
    QTest::newRow("no USER") << "";
}

void TestStartup::userVariableDoesNotMakeAnotherUser()
{
    QFETCH(QString, user);
    App first(home(), { "--hideMainWindow" });
    QVERIFY2(first.waitFor("info: true"), qPrintable(first.output()));

    // USERNAME and LOGNAME are removed as well, so the second start can find the first only if
    // instance identity does not rest on these variables.
    App second(home(), {}, [&user](QProcessEnvironment& env) {
        env.remove("USER");
        env.remove("USERNAME");
        env.remove("LOGNAME");
        if (!user.isEmpty())
            env.insert("USER", user);
    });
    QVERIFY(second.finished());
    QCOMPARE(second.exitCode(), 0);
    QVERIFY2(second.output().contains("quit for exist one."), qPrintable(second.output()));
    QVERIFY2(first.waitFor("show main window on request."), qPrintable(first.output()));
}

void TestStartup::lockNamingAnotherLiveProcessIsStale()
{
    // After a crash inside a PID namespace, the lock names a PID that is
    // alive again and runs this very program; here: the lock of an instance
    // on another runtime folder.
    QTemporaryDir otherHome;
    QDir(otherHome.path()).mkpath("runtime");
    App other(otherHome.path(), { "--hideMainWindow" });
    QVERIFY2(other.waitFor("info: true"), qPrintable(other.output()));
    // The other instance's lock names a live process running this program, but that process owns
    // no socket in this HOME.
    const QStringList locks
        = QDir(otherHome.path() + "/runtime").entryList({ "*.lock" }, QDir::Files | QDir::Hidden);
    QCOMPARE(locks.size(), 1);
    QVERIFY(
        QFile::copy(otherHome.path() + "/runtime/" + locks.first(), home() + "/runtime/" + locks.first()));

    App next(home(), { "--hideMainWindow" });
    QVERIFY2(next.waitFor("info: true"), qPrintable(next.output()));
    QVERIFY(!next.output().contains("quit for exist one."));

    App third(home());
    QVERIFY(third.finished());
    QCOMPARE(third.exitCode(), 0);
    QVERIFY2(next.waitFor("show main window on request."), qPrintable(next.output()));
    // Treating the copied lock as stale must not touch the process it names.
    QVERIFY(other.running());
}

void TestStartup::floodOfConnectionsStillHandsOver()
{
    App first(home(), { "--hideMainWindow" });
    QVERIFY2(first.waitFor("info: true"), qPrintable(first.output()));
    const QStringList sockets
        = QDir(home() + "/runtime").entryList({ "Hourwick_App_Inst*.socket" }, QDir::System);
    QCOMPARE(sockets.size(), 1);

    std::vector<std::unique_ptr<QLocalSocket>> flood;
    // Forty connections stay open until the end of the test. Rows 0, 10, 20 and 30 each send 64
    // KiB with no newline.
    for (int i = 0; i < 40; ++i) {
        flood.push_back(std::make_unique<QLocalSocket>());
        flood.back()->connectToServer(home() + "/runtime/" + sockets.first());
        QVERIFY(flood.back()->waitForConnected(5000));
        if (i % 10 == 0) {
            flood.back()->write(QByteArray(64 * 1024, 'x')); // one endless message
            flood.back()->flush();
        }
    }
    App second(home());
    QVERIFY(second.finished());
    QCOMPARE(second.exitCode(), 0);
    QVERIFY2(first.waitFor("show main window on request."), qPrintable(first.output()));
    QVERIFY(first.running());
}

void TestStartup::idleConnectionIsDropped()
{
    App first(home(), { "--hideMainWindow" });
    QVERIFY2(first.waitFor("info: true"), qPrintable(first.output()));
    const QStringList sockets
        = QDir(home() + "/runtime").entryList({ "Hourwick_App_Inst*.socket" }, QDir::System);
    QCOMPARE(sockets.size(), 1);
    QLocalSocket idle;
    idle.connectToServer(home() + "/runtime/" + sockets.first());
    QVERIFY(idle.waitForConnected(5000));
    // A connection that never writes must be closed by the program within 30 seconds.
    QVERIFY(idle.waitForDisconnected(30000));
}

void TestStartup::failedAcceptKeepsListening()
{
    App first(home(), { "--hideMainWindow" });
    // Fully started: the main window has loaded, the tray exists.
    QVERIFY2(first.waitFor("create tray."), qPrintable(first.output()));
    const QStringList sockets
        = QDir(home() + "/runtime").entryList({ "Hourwick_App_Inst*.socket" }, QDir::System);
    QCOMPARE(sockets.size(), 1);

    // No descriptor left for the next accept of the first instance.
    const pid_t pid = pid_t(first.pid());
    QSet<int> open;
    // Lists the first instance's open descriptors to find the lowest unused number. For example,
    // if 0 to 11 are open, lowestFree is 12.
    for (const QString& fd : QDir(QStringLiteral("/proc/%1/fd").arg(pid))
                                 .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot))
        open.insert(fd.toInt());
    int lowestFree = 0;
    while (open.contains(lowestFree))
        ++lowestFree;
    rlimit old {};
    QCOMPARE(prlimit(pid, RLIMIT_NOFILE, nullptr, &old), 0);
    rlimit tight = old;
    // Setting the soft limit to lowestFree leaves no number the process may open, so its next
    // accept fails.
    tight.rlim_cur = rlim_t(lowestFree);
    QCOMPARE(prlimit(pid, RLIMIT_NOFILE, &tight, nullptr), 0);
    QLocalSocket client;
    client.connectToServer(home() + "/runtime/" + sockets.first());
    const bool stopped = first.waitFor("single instance server stopped listening");
    // The old limit is restored before asserting, so a failed check does not leave the process
    // limited.
    const int restored = prlimit(pid, RLIMIT_NOFILE, &old, nullptr);
    QVERIFY2(restored == 0, qPrintable(QString::fromLocal8Bit(strerror(errno)) + first.output()));
    QVERIFY2(stopped, qPrintable(first.output()));

    // Once the limit is back, a second start must still be handed over.
    App second(home());
    QVERIFY(second.finished());
    QCOMPARE(second.exitCode(), 0);
    QVERIFY2(second.output().contains("quit for exist one."), qPrintable(second.output()));
    QVERIFY2(first.waitFor("show main window on request."), qPrintable(first.output()));
}

void TestStartup::noRuntimeFolderUsesAPrivateOne()
{
    // Created open to all beforehand: the program closes it to the user. A
    // short cache path: a socket's path must fit in 108 bytes.
    QTemporaryDir cache(QStringLiteral("/tmp/cd-XXXXXX"));
    const QString own = cache.path() + "/countdown-runtime";
    QVERIFY(QDir().mkpath(own));
    // In Qt's permission flags 0x7777 grants every bit to owner, user, group and others.
    QVERIFY(QFile::setPermissions(own, QFileDevice::Permissions(0x7777)));
    // Both instances get the same lambda, so they agree on the cache-based folder.
    const auto noRuntime = [&cache](QProcessEnvironment& env) {
        env.remove("XDG_RUNTIME_DIR");
        env.insert("XDG_CACHE_HOME", cache.path());
    };
    App first(home(), { "--hideMainWindow" }, noRuntime);
    QVERIFY2(first.waitFor("info: true"), qPrintable(first.output()));
    QCOMPARE(QDir(own).entryList({ "Hourwick_App_Inst*.socket" }, QDir::System).size(), 1);
    // 0x0077 covers the group and other bits; the program must have cleared all of them.
    QCOMPARE(QFileInfo(own).permissions() & 0x0077, QFileDevice::Permissions());
    // The runtime folder made by init must stay empty, since XDG_RUNTIME_DIR no longer points
    // there.
    QVERIFY(QDir(home() + "/runtime")
                .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)
                .isEmpty());

    App second(home(), {}, noRuntime);
    QVERIFY(second.finished());
    QCOMPARE(second.exitCode(), 0);
    QVERIFY2(first.waitFor("show main window on request."), qPrintable(first.output()));
}

// No GUI application object is created in the test process; the program runs as a separate
// process.
QTEST_GUILESS_MAIN(TestStartup)
#include "tst_startup.moc"

// Starts the built program as a user would, each scenario with its own HOME
// and runtime folder, and checks the single-instance hand-over.
#include <QDir>
#include <QElapsedTimer>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

namespace {
constexpr int kStartMs = 30000;

class App
{
public:
    App(const QString& home, const QStringList& args = {})
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", home);
        env.insert("XDG_RUNTIME_DIR", home + "/runtime");
        env.insert("XDG_CONFIG_HOME", home + "/config");
        env.insert("XDG_DATA_HOME", home + "/data");
        env.insert("XDG_CACHE_HOME", home + "/cache");
        m_process.setProcessEnvironment(env);
        m_process.setProgram(qEnvironmentVariable("COUNTDOWN_BIN_DIR") + "/countdown");
        m_process.setArguments(args);
        m_process.start();
    }
    ~App()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }

    QString output()
    {
        m_output += QString::fromUtf8(m_process.readAllStandardError());
        m_output += QString::fromUtf8(m_process.readAllStandardOutput());
        return m_output;
    }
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
    bool finished(int ms = kStartMs) { return m_process.waitForFinished(ms); }
    int exitCode() const { return m_process.exitCode(); }
    bool running() const { return m_process.state() == QProcess::Running; }
    qint64 pid() const { return m_process.processId(); }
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

private:
    QString home() const { return m_home->path(); }
    QScopedPointer<QTemporaryDir> m_home;
};

void TestStartup::init()
{
    m_home.reset(new QTemporaryDir);
    QDir(home()).mkpath("runtime");
    QFile::setPermissions(home() + "/runtime",
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

void TestStartup::firstStartCreatesDataDir()
{
    QVERIFY(!QDir(home() + "/Documents/countdown").exists());
    App app(home());
    QVERIFY2(app.waitFor("info: false"), qPrintable(app.output()));
    QVERIFY(QDir(home() + "/Documents/countdown").exists());
    QVERIFY(app.output().contains(" ++++++++++ countdown start now ++++++++++ "));
    QVERIFY(QFile::exists(home() + "/Documents/countdown/logs/countdown.log"));
}

void TestStartup::hideOption_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("line");
    QTest::newRow("none") << QStringList{} << "info: false";
    QTest::newRow("double dash") << QStringList{"--hideMainWindow"} << "info: true";
    QTest::newRow("single dash") << QStringList{"-hideMainWindow"} << "info: true";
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
    App first(home(), {"--hideMainWindow"});
    QVERIFY2(first.waitFor("info: true"), qPrintable(first.output()));

    App second(home());
    QVERIFY(second.finished());
    QCOMPARE(second.exitCode(), 0);
    QVERIFY2(second.output().contains("quit for exist one."), qPrintable(second.output()));
    QVERIFY2(!second.output().contains("countdown start now"), qPrintable(second.output()));

    QVERIFY2(first.waitFor("show main window on request."), qPrintable(first.output()));
    QVERIFY(first.running());
}

void TestStartup::otherMessageChangesNothing()
{
    App first(home(), {"--hideMainWindow"});
    QVERIFY2(first.waitFor("info: true"), qPrintable(first.output()));
    const QStringList sockets = QDir(home() + "/runtime").entryList({"Hourwick_App_Inst*.socket"}, QDir::System);
    QCOMPARE(sockets.size(), 1);

    QLocalSocket socket;
    socket.connectToServer(home() + "/runtime/" + sockets.first());
    QVERIFY(socket.waitForConnected(5000));
    socket.write("hello\n");
    QVERIFY(socket.waitForBytesWritten(5000));
    socket.disconnectFromServer();

    QVERIFY2(first.waitFor("instance message: \"hello\""), qPrintable(first.output()));
    QTest::qWait(200);
    QVERIFY(!first.output().contains("show main window on request."));
    QVERIFY(first.running());
}

void TestStartup::unknownOptionRejected()
{
    App app(home(), {"--bogus"});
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
    QVERIFY(!QDir(home() + "/runtime").entryList({"*.lock"}, QDir::Files | QDir::Hidden).isEmpty());

    App next(home(), {"--hideMainWindow"});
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
    ::kill(pid_t(first.pid()), SIGSTOP);

    App second(home());
    const bool done = second.finished(15000);
    ::kill(pid_t(first.pid()), SIGCONT);
    QVERIFY(done);
    QCOMPARE(second.exitCode(), 0);
    // The message was queued in the socket and arrives once the first wakes.
    QVERIFY2(first.waitFor("show main window on request."), qPrintable(first.output()));
}

void TestStartup::unwritableDataDirStillStarts()
{
    QFile blocker(home() + "/Documents");
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    App app(home());
    QVERIFY2(app.waitFor("info: false"), qPrintable(app.output()));
    QVERIFY(app.output().contains("cannot create data directory"));
    QVERIFY(app.running());
}

QTEST_GUILESS_MAIN(TestStartup)
#include "tst_startup.moc"

// Builds the Debian package from the build with CPack, installs it on this
// machine with dpkg, starts the installed program once and removes the
// package again, whatever happened in between.
#include "programrun.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

namespace {
const QString kPackage = QStringLiteral("countdown");
const QString kProgram = QStringLiteral("/usr/bin/countdown");

// An unset variable comes back as an empty string, so the paths and names built from it point
// nowhere.
QString env(const char* name)
{
    return qEnvironmentVariable(name);
}

// Only the exact status "install ok installed" counts; an empty answer or any other status, such
// as a half-configured package, reads as not installed.
bool packageInstalled()
{
    QString status;
    // The ${Status} format prints just the three status words with no line break promised, hence
    // the trim before comparing.
    runTool("dpkg-query", { "-W", "-f=${Status}", kPackage }, &status, 60000);
    return status.trimmed() == QLatin1String("install ok installed");
}
} // namespace

// QtTest runs these slots in the order declared, so installs runs before startsInstalled and
// removesEverything, which skip when this test did not install the package.
class TestPackage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void dependsOnLinkedLibraries();
    void contents_data();
    void contents();
    void installs();
    void startsInstalled();
    void removesEverything();

private:
    // Removes the package if this test installed it and it is still there.
    void removePackage();

    // Holds the built .deb and is deleted with the test object.
    QTemporaryDir m_work;
    QString m_deb;
    // Set before dpkg -i and cleared only once dpkg-query stops reporting the package, so cleanup
    // still removes a half-installed one.
    bool m_installedByTest = false;
    // Regular files that dpkg listed after install, checked again after removal.
    QStringList m_files;
};

void TestPackage::initTestCase()
{
    // Every skip check runs before anything is built or installed, so a skipped run leaves the
    // machine as it was.
    if (::geteuid() != 0)
        QSKIP("installing the package needs root (dpkg -i); ./scripts/test as root runs this test");
    // A skip in initTestCase skips the whole test case; the first missing tool stops it.
    for (const char* tool : { "dpkg", "dpkg-deb", "dpkg-shlibdeps" }) {
        if (QStandardPaths::findExecutable(tool).isEmpty())
            QSKIP(qPrintable(QString("%1 is not installed (./scripts/deps installs it)").arg(tool)));
    }
    // Never replace or remove what someone installed by hand.
    if (packageInstalled() || QFileInfo::exists(kProgram))
        QSKIP("a countdown package or /usr/bin/countdown is already on this machine; left alone");

    QVERIFY(m_work.isValid());
    QString output;
    // The CPack binary and the build directory come from the environment; -B writes the package
    // into the temporary directory.
    const int rc = runTool(env("COUNTDOWN_CPACK"),
        { "--config", env("COUNTDOWN_BUILD_DIR") + "/CPackConfig.cmake", "-B", m_work.path() }, &output);
    QVERIFY2(rc == 0, qPrintable(output));
    // Exactly one file named countdown_*.deb must come out; zero or several fail with CPack's
    // output shown.
    const QStringList debs = QDir(m_work.path()).entryList({ kPackage + "_*.deb" }, QDir::Files);
    QVERIFY2(debs.size() == 1, qPrintable(output));
    m_deb = m_work.filePath(debs.first());
}

void TestPackage::cleanupTestCase()
{
    // cleanupTestCase runs even after failed slots, so a package this test installed is removed
    // either way.
    removePackage();
}

void TestPackage::removePackage()
{
    if (!m_installedByTest)
        return;
    QString output;
    // A failed removal only warns; the next line re-reads the state so the flag stays true while
    // the package is still there.
    if (runTool("dpkg", { "-r", kPackage }, &output) != 0)
        qWarning("dpkg -r %s failed: %s", qPrintable(kPackage), qPrintable(output));
    m_installedByTest = packageInstalled();
}

// The pattern \b<name> \(>=  needs the whole package name followed by a version bound, so
// "libqt5quick5 (>= …" matches but a longer name such as libqt5quick5-something does not.
void TestPackage::dependsOnLinkedLibraries()
{
    QString depends;
    QCOMPARE(runTool("dpkg-deb", { "-f", m_deb, "Depends" }, &depends), 0);
    // Found by dpkg-shlibdeps from what the program links ...
    for (const char* library : { "libc6", "libqt5core5a", "libqt5quick5", "libqt5multimedia5" })
        QVERIFY2(
            depends.contains(QRegularExpression(QString("\\b%1 \\(>= ").arg(library))), qPrintable(depends));
    // ... and what it loads at run time, which no linker sees.
    QVERIFY2(depends.contains("qml-module-qtquick-controls2"), qPrintable(depends));
}

void TestPackage::contents_data()
{
    // With COUNTDOWN_APP_ID unset, three rows would look for files named only by their suffix,
    // such as /usr/share/applications/.desktop.
    const QString id = env("COUNTDOWN_APP_ID");
    QTest::addColumn<QString>("path");
    QTest::newRow("program") << kProgram;
    QTest::newRow("sound") << "/usr/share/countdown/sounds/notification.wav";
    QTest::newRow("entry") << "/usr/share/applications/" + id + ".desktop";
    QTest::newRow("metainfo") << "/usr/share/metainfo/" + id + ".metainfo.xml";
    QTest::newRow("icon") << "/usr/share/icons/hicolor/scalable/apps/" + id + ".svg";
    QTest::newRow("icon 48") << "/usr/share/icons/hicolor/48x48/apps/" + id + ".png";
}

void TestPackage::contents()
{
    QFETCH(QString, path);
    QString listing;
    QCOMPARE(runTool("dpkg-deb", { "-c", m_deb }, &listing), 0);
    // dpkg-deb -c ends each line with a path such as ./usr/bin/countdown, so " ." + path + '\n'
    // matches one whole entry and not a longer path that starts with it.
    QVERIFY2(listing.contains(" ." + path + '\n'), qPrintable(listing));
    // The message bus has its own package.
    QVERIFY2(!listing.contains("postroom"), qPrintable(listing));
}

void TestPackage::installs()
{
    QString output;
    m_installedByTest = true; // also when dpkg stops half-way
    // QVERIFY returns from the slot on failure, which is why the flag is set before this line.
    QVERIFY2(runTool("dpkg", { "-i", m_deb }, &output) == 0, qPrintable(output));
    QVERIFY(packageInstalled());

    QString list;
    QCOMPARE(runTool("dpkg", { "-L", kPackage }, &list), 0);
    // dpkg -L also lists directories such as /usr/share that other packages share; only regular
    // files are kept for the removal check.
    for (const QString& path : list.split('\n', Qt::SkipEmptyParts)) {
        if (QFileInfo(path).isFile())
            m_files << path;
    }
    QVERIFY2(m_files.contains(kProgram), qPrintable(list));
    const QString entry = "/usr/share/applications/" + env("COUNTDOWN_APP_ID") + ".desktop";
    QVERIFY2(m_files.contains(entry), qPrintable(list));
    // The installed desktop entry must start the program by its absolute installed path.
    QCOMPARE(desktopValue(entry, "Exec"), kProgram);
}

void TestPackage::startsInstalled()
{
    if (!m_installedByTest)
        QSKIP("the package is not installed");
    // A fresh home keeps the run away from real user data; the program is expected to create
    // Documents/countdown inside it.
    QTemporaryDir home;
    QVERIFY(home.isValid());
    ProgramRun first(home.path(), { kProgram, "--hideMainWindow" });
    QVERIFY2(first.waitFor("info: true"), qPrintable(first.output()));
    QVERIFY(QDir(home.filePath("Documents/countdown")).exists());
    QVERIFY2(first.output().contains("notification sound: \"/usr/share/countdown/sounds/notification.wav\""),
        qPrintable(first.output()));

    // A second start without the flag must exit at once with code 0 and a hand-over message, after
    // which the still-running first instance must log that it shows its window.
    ProgramRun second(home.path(), { kProgram });
    QVERIFY(second.finished());
    QCOMPARE(second.exitCode(), 0);
    QVERIFY2(second.output().contains("quit for exist one."), qPrintable(second.output()));
    QVERIFY2(first.waitFor("show main window on request."), qPrintable(first.output()));
}

void TestPackage::removesEverything()
{
    if (!m_installedByTest)
        QSKIP("the package is not installed");
    // An empty list would make the leftover check below pass without checking anything.
    QVERIFY(!m_files.isEmpty());
    removePackage();
    QVERIFY(!packageInstalled());
    for (const QString& path : qAsConst(m_files))
        QVERIFY2(!QFileInfo::exists(path), qPrintable(path + " is left behind"));
    // The package's own data directory must be gone too, not only its files.
    QVERIFY(!QFileInfo::exists("/usr/share/countdown"));
}

QTEST_GUILESS_MAIN(TestPackage)
#include "tst_package.moc"

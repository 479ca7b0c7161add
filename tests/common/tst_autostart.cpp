// An enabled start-at-log-in entry follows the copy of the program that runs:
// the build folder's entry is taken over by the installed program.
#include "autostart.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Drives AutoStart against a folder inside a temporary directory, so the checks never read or
// write the user's own start-at-log-in entries.
class TestAutoStart : public QObject
{
    Q_OBJECT

private slots:
    void followProgram_data();
    void followProgram();
    void writtenEntryNamesItsProgram();
};

// Each row gives the entry text written before the call, the program the AutoStart is built for,
// whether followProgram must report a rewrite, and the Exec line expected afterwards. The rows
// cover quoted, unquoted and backslash-escaped program paths, and an entry with Hidden=true that
// is left as it is even though it names another program.
void TestAutoStart::followProgram_data()
{
    QTest::addColumn<QString>("entry"); // empty: no entry at all
    QTest::addColumn<QString>("program");
    QTest::addColumn<bool>("rewritten");
    QTest::addColumn<QString>("exec"); // Exec afterwards, empty: no entry

    const QString installed = QStringLiteral("/usr/bin/countdown");
    QTest::newRow("build entry, installed program")
        << "[Desktop Entry]\nType=Application\nExec=\"/work/build/bin/countdown\" --hideMainWindow\n"
        << installed << true << "\"/usr/bin/countdown\" --hideMainWindow";
    QTest::newRow("installed entry, build program")
        << "[Desktop Entry]\nType=Application\nExec=\"/usr/bin/countdown\" --hideMainWindow\n"
        << "/work/build/bin/countdown" << true << "\"/work/build/bin/countdown\" --hideMainWindow";
    QTest::newRow("same program")
        << "[Desktop Entry]\nType=Application\nExec=\"/usr/bin/countdown\" --hideMainWindow\n"
        << installed << false << "\"/usr/bin/countdown\" --hideMainWindow";
    QTest::newRow("same program, unquoted") << "[Desktop Entry]\nExec=/usr/bin/countdown --hideMainWindow\n"
                                            << installed << false << "/usr/bin/countdown --hideMainWindow";
    // The raw Exec text has a backslash before the inner quote while the program path does not, so
    // this row passes only if the quote is unescaped before the two are compared.
    QTest::newRow("same program, escaped quote")
        << "[Desktop Entry]\nExec=\"/opt/my apps/count\\\"down\" --hideMainWindow\n"
        << "/opt/my apps/count\"down" << false << "\"/opt/my apps/count\\\"down\" --hideMainWindow";
    QTest::newRow("switched off elsewhere")
        << "[Desktop Entry]\nExec=\"/work/build/bin/countdown\" --hideMainWindow\nHidden=true\n"
        << installed << false << "\"/work/build/bin/countdown\" --hideMainWindow";
    QTest::newRow("no entry") << QString() << installed << false << QString();
}

void TestAutoStart::followProgram()
{
    QFETCH(QString, entry);
    QFETCH(QString, program);
    QFETCH(bool, rewritten);
    QFETCH(QString, exec);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The entry is written to location() and entryPath() of this AutoStart, which is exactly where
    // followProgram reads it.
    AutoStart autoStart(dir.filePath("autostart"), program);
    if (!entry.isEmpty()) {
        QVERIFY(QDir().mkpath(autoStart.location()));
        QFile file(autoStart.entryPath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(entry.toUtf8());
    }

    QCOMPARE(autoStart.followProgram(), rewritten);

    QFile file(autoStart.entryPath());
    if (exec.isEmpty()) {
        QVERIFY(!file.exists());
        return;
    }
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    // Matching between two line breaks stops a longer Exec line that merely begins with the
    // expected text from passing. When nothing was rewritten, the whole file must still equal the
    // original text.
    QVERIFY2(text.contains("\nExec=" + exec + '\n'), qPrintable(text));
    if (!rewritten)
        QCOMPARE(text, entry);
}

void TestAutoStart::writtenEntryNamesItsProgram()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Before setEnabled there is no entry, so entryProgram is empty. Afterwards it reads the path
    // back with its space and quote intact.
    AutoStart autoStart(dir.filePath("autostart"), "/opt/my apps/count\"down");
    QCOMPARE(autoStart.entryProgram(), QString());
    QVERIFY(autoStart.setEnabled(true));
    QCOMPARE(autoStart.entryProgram(), QStringLiteral("/opt/my apps/count\"down"));
    // By default the entry starts the running executable.
    QCOMPARE(AutoStart(dir.filePath("autostart")).program(), QCoreApplication::applicationFilePath());
}

QTEST_GUILESS_MAIN(TestAutoStart)
#include "tst_autostart.moc"

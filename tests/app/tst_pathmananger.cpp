/*
 * Checks that PathMananger puts each data file directly in one data directory under the documents
 * location, that it creates that directory along with its parents, and that it warns but still
 * returns the path when it cannot. The last two tests delete the documents directory, which is why
 * they need a private HOME.
 */
#include "pathmananger.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

class TestPathMananger : public QObject
{
    Q_OBJECT

private slots:
    void filesLiveInDataDir_data();
    void filesLiveInDataDir();
    void dataDirIsCreatedWithParents();
    void uncreatableDirIsLogged();
};

void TestPathMananger::filesLiveInDataDir_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("name");
    QTest::newRow("records") << PathMananger::recordsFilePath() << "records.ini";
    QTest::newRow("pomodoros") << PathMananger::pomodorosFilePath() << "pomodoros.ini";
    QTest::newRow("plan settings") << PathMananger::planNotesSettingsFilePath() << "plannotes.ini";
    QTest::newRow("plan db") << PathMananger::planNotesDbFilePath() << "plannotes.db";
}

void TestPathMananger::filesLiveInDataDir()
{
    QFETCH(QString, path);
    QFETCH(QString, name);
    // Each file path is the data directory, a slash and the bare file name. For records this gives
    // dataDir() + "/records.ini".
    QCOMPARE(path, PathMananger::dataDir() + '/' + name);
    QCOMPARE(PathMananger::planDbConnectionName(), QStringLiteral("countdown_plan_db"));
}

void TestPathMananger::dataDirIsCreatedWithParents()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Guards the removeRecursively below against deleting a real user's documents.
    QVERIFY2(documents.startsWith(QDir::homePath()), "tests must run with a private HOME");
    QDir(documents).removeRecursively();
    const QString dir = PathMananger::dataDir();
    QCOMPARE(dir, documents + "/countdown");
    QVERIFY(QDir(dir).exists());
}

void TestPathMananger::uncreatableDirIsLogged()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QDir(documents).removeRecursively();
    // An empty file where the documents directory should be makes creating documents/countdown
    // fail.
    QFile blocker(documents);
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // Marks the warning as expected. The test fails if it is not printed.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("cannot create data directory.*"));
    QCOMPARE(PathMananger::recordsFilePath(), documents + "/countdown/records.ini");
    // Removes the blocking file so that later runs can create the directory again.
    QFile::remove(documents);
}

QTEST_GUILESS_MAIN(TestPathMananger)
#include "tst_pathmananger.moc"

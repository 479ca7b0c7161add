/*
 * Checks how StoreNotifier turns a SafeIniStore's events into user notices: a file kept aside at
 * load, failed saves and a recovered save. Each notice signal carries a title and a tip text; the
 * tests check the titles and that tips name the paths with native separators. A file kept aside
 * before watch is reported only after the event loop runs, while one kept aside during watching is
 * reported at once. A run of failed saves yields one notice until a save works again.
 */
#include "safeinistore.h"
#include "storenotifier.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// Needed so the enum can be a QTest data column.
Q_DECLARE_METATYPE(StoreNotifier::AfterKeptAside)

class TestStoreNotifier : public QObject
{
    Q_OBJECT

private slots:
    void fileKeptWhileLoadingIsToldOnce();
    void noticeSaysWhatWasLoaded_data();
    void noticeSaysWhatWasLoaded();
    void oneNoticePerFailureStreak();
};

namespace {
// A minimal write for tests that only need a save to succeed or fail.
const SafeIniStore::Writer kWriteOne = [](QSettings& settings) { settings.setValue("a", 1); };
}

// The unclosed section header makes load keep the file aside before any notifier exists.
void TestStoreNotifier::fileKeptWhileLoadingIsToldOnce()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("records.ini");
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[CountDowns\n");
    }
    SafeIniStore store(path);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("cannot be read; moved it to"));
    QVERIFY(!store.load([](QSettings&) { return true; }));

    StoreNotifier notifier;
    QSignalSpy notices(&notifier, &StoreNotifier::notice);
    notifier.watch(&store);
    QCOMPARE(notices.size(), 0); // the notice window does not exist yet
    // wait runs the event loop until the deferred notice arrives.
    QVERIFY(notices.wait());
    QCOMPARE(notices.size(), 1);
    QCOMPARE(notices.first().at(0).toString(), QStringLiteral("数据文件无法完整读取"));
    const QString tip = notices.first().at(1).toString();
    QVERIFY2(tip.contains("records.ini") && tip.contains(QDir::toNativeSeparators(store.keptAsidePath())),
        qPrintable(tip));

    // A later successful save does not repeat the kept-aside notice.
    QVERIFY(store.save(kWriteOne));
    QCoreApplication::processEvents();
    QCOMPARE(notices.size(), 1);
}

void TestStoreNotifier::noticeSaysWhatWasLoaded_data()
{
    // after picks the tip's wording: said must appear in it and notSaid must not.
    QTest::addColumn<StoreNotifier::AfterKeptAside>("after");
    QTest::addColumn<QString>("said");
    QTest::addColumn<QString>("notSaid");
    QTest::newRow("what could be read is kept")
        << StoreNotifier::AfterKeptAside::ReadPartKept << "能读取的内容已载入"
        << "从空开始";
    QTest::newRow("the store starts empty")
        << StoreNotifier::AfterKeptAside::StartsEmpty << "列表从空开始，原文件中的内容均未载入"
        << "已载入";
}

// Kept aside at a later load, after the notifier started watching.
void TestStoreNotifier::noticeSaysWhatWasLoaded()
{
    QFETCH(StoreNotifier::AfterKeptAside, after);
    QFETCH(QString, said);
    QFETCH(QString, notSaid);
    QTemporaryDir dir;
    const QString path = dir.filePath("pomodoros.ini");
    SafeIniStore store(path);
    StoreNotifier notifier;
    QSignalSpy notices(&notifier, &StoreNotifier::notice);
    notifier.watch(&store, after);
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[Pomodoros\n");
    }
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("cannot be read; moved it to"));
    QVERIFY(!store.load([](QSettings&) { return true; }));
    // Already watching, the notifier emits during load itself, with no event loop run.
    QCOMPARE(notices.size(), 1);
    const QString tip = notices.first().at(1).toString();
    QVERIFY2(tip.contains("pomodoros.ini") && tip.contains(QDir::toNativeSeparators(store.keptAsidePath()))
            && tip.contains(said) && !tip.contains(notSaid),
        qPrintable(tip));
}

void TestStoreNotifier::oneNoticePerFailureStreak()
{
    QTemporaryDir dir;
    // A file where the folder should be: every save fails until it is gone.
    const QString folder = dir.filePath("data");
    const QString path = folder + "/records.ini";
    // The temporary QFile creates an empty file at the folder's name and closes at the end of the
    // statement.
    QVERIFY(QFile(folder).open(QIODevice::WriteOnly));
    SafeIniStore store(path);
    StoreNotifier notifier;
    QSignalSpy notices(&notifier, &StoreNotifier::notice);
    notifier.watch(&store);

    for (int change = 0; change < 3; ++change) {
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("cannot write .*kept in memory only"));
        QVERIFY(!store.save(kWriteOne));
    }
    QCOMPARE(notices.size(), 1);
    QCOMPARE(notices.at(0).at(0).toString(), QStringLiteral("更改未能保存"));
    QVERIFY(notices.at(0).at(1).toString().contains(QDir::toNativeSeparators(path)));

    QVERIFY(QFile::remove(folder));
    QVERIFY(store.save(kWriteOne));
    // The second success adds nothing: only the first success after a failure is told.
    QVERIFY(store.save(kWriteOne));
    QCOMPARE(notices.size(), 2);
    QCOMPARE(notices.at(1).at(0).toString(), QStringLiteral("保存已恢复"));

    // The folder the save created is removed and blocked again, starting a new streak.
    QVERIFY(QDir(folder).removeRecursively());
    QVERIFY(QFile(folder).open(QIODevice::WriteOnly));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("cannot write .*kept in memory only"));
    QVERIFY(!store.save(kWriteOne));
    QCOMPARE(notices.size(), 3); // a new streak is told again
}

QTEST_GUILESS_MAIN(TestStoreNotifier)
#include "tst_storenotifier.moc"

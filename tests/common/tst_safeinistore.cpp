/*
 * Exercises SafeIniStore on real files in a fresh temporary directory per test. It covers loading
 * missing, damaged, unreadable and hand-edited files, saving with dated backups, failing writes,
 * and writers killed during a save. Every store comes from makeStore, which pins the store's clock
 * to m_now, so names such as data.ini.broken-20250301-093015 and data.ini.bak-20250301 are
 * predictable. Load hands a QSettings to a reader whose bool result decides acceptance, and save
 * applies a Writer built by values(). The signals are counted with QSignalSpy, and each expected
 * warning is declared with ignoreMessage before the call that logs it.
 */
#include "../filesizelimit.h"
#include "filebackup.h"
#include "inisnapshot.h"
#include "safeinistore.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <memory>
#include <sys/resource.h>

namespace {

// Succeeds only when the file opens and every byte is written; Truncate makes an existing file be
// wholly replaced.
bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// An unopenable file yields an empty array, so a missing file and an empty one compare alike.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The map is captured by value, so the returned Writer stays valid after the caller's temporary
// map is gone; each entry becomes one setValue call.
SafeIniStore::Writer values(const QVariantMap& map)
{
    return [map](QSettings& settings) {
        for (auto it = map.cbegin(); it != map.cend(); ++it)
            settings.setValue(it.key(), it.value());
    };
}

} // namespace

class TestSafeIniStore : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every test function, replacing m_dir so the previous test's directory and its
    // files are deleted.
    void init();

    void missingFileIsAnEmptyStore();
    void roundTrip();
    void damagedFileIsKeptAside_data();
    void damagedFileIsKeptAside();
    void unreadableFileIsKeptAside();
    void plainVariantsAreRead();
    void handEditedTextEncoding_data();
    void handEditedTextEncoding();
    void writtenTextStaysAscii();

    void firstSaveKeepsDatedCopy();
    void backupOfTheDayIsNotReplaced();
    void newestFiveBackupsAreKept();

    void failedWriteKeepsOldFileAndIsToldOnce();
    void killedWriterLeavesWholeFile();

private:
    // The clock lambda captures this and reads m_now on each call, so a test that moves m_now
    // later also moves the date an existing store sees.
    std::unique_ptr<SafeIniStore> makeStore();
    QStringList filesLike(const QString& pattern) const
    {
        // Hidden and System entries are listed too, so no leftover temporary or renamed file
        // escapes a listing comparison.
        return QDir(m_dir->path()).entryList({ pattern }, QDir::AllEntries | QDir::Hidden | QDir::System);
    }

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_path;
    // Set to 2025-03-01 09:30:15 in init; it appears in file names as 20250301 and
    // 20250301-093015.
    QDateTime m_now;
};

void TestSafeIniStore::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // A fresh name each test: QSettings caches parsed files by path.
    m_path = m_dir->filePath(QStringLiteral("data.ini"));
    m_now = QDateTime(QDate(2025, 3, 1), QTime(9, 30, 15));
}

std::unique_ptr<SafeIniStore> TestSafeIniStore::makeStore()
{
    auto store = std::make_unique<SafeIniStore>(m_path);
    store->setClock([this] { return m_now; });
    return store;
}

void TestSafeIniStore::missingFileIsAnEmptyStore()
{
    auto store = makeStore();
    bool called = false;
    // With no file present, load still succeeds and keeps nothing aside; the lambda's result is
    // the assigned true.
    QVERIFY(store->load([&called](QSettings&) { return called = true; }));
    QVERIFY(store->keptAsidePath().isEmpty());
    QVERIFY(store->save(values({ { "a", 1 } })));
    QVERIFY(filesLike("*.bak-*").isEmpty()); // nothing existed to be copied
}

void TestSafeIniStore::roundTrip()
{
    // A grouped key and a non-ASCII value must survive a save by one store and a load by another.
    QVERIFY(makeStore()->save(values({ { "group/name", "倒计时" }, { "n", 3 } })));
    QString name;
    int n = 0;
    QVERIFY(makeStore()->load([&](QSettings& settings) {
        name = settings.value("group/name").toString();
        n = settings.value("n").toInt();
        return true;
    }));
    QCOMPARE(name, QStringLiteral("倒计时"));
    QCOMPARE(n, 3);
    // The pattern would also catch backups or temporary write files, so this shows a save with
    // nothing to copy leaves only data.ini.
    QCOMPARE(filesLike("data.ini*"), QStringList { "data.ini" });
}

// Each row gives raw file content, what the reader returns, and the "keep" value still visible; a
// false reader result makes even a well-formed file count as damaged.
void TestSafeIniStore::damagedFileIsKeptAside_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("readerAccepts");
    QTest::addColumn<QString>("keepValue"); // what the reader still finds under "keep"

    // An unclosed section header is treated as damage even though the reader accepts and still
    // sees keep=yes.
    QTest::newRow("broken section header") << QByteArray("[General\nkeep=yes\n") << true << "yes";
    QTest::newRow("reader finds it damaged") << QByteArray("keep=yes\ncount=-1\n") << false << "yes";
    // Content with no key at all counts as damaged, even when the reader accepts it.
    QTest::newRow("text without any key") << QByteArray("\x01\x02 no keys here \xff\n") << true << "";
    QTest::newRow("sections and comments only")
        << QByteArray("[General]\n; keep=yes\n\n[empty]\n;=\n") << true << "";
    QTest::newRow("a section without any key") << QByteArray("[keep]\n") << true << "";
    // A list declaring 2^31-1 strings: decoding it aborts on the allocation.
    QTest::newRow("hostile list") << QByteArray(
        "keep=yes\nlist=@Variant(\\0\\0\\0\\xb\\x7f\\xff\\xff\\xff)\n")
                                  << true << "yes";
    QTest::newRow("hostile nested list") << QByteArray(
        "keep=yes\nlist=\"@Variant(\\0\\0\\0\\t\\0\\0\\0\\x1\\0\\0\\0\\t\\x7f\\xff\\xff\\xff)\"\n")
                                         << true << "yes";
    // In every @Variant row the plain keep=yes line must still be read, and the row must be
    // rejected as damage without ending the test process.
    QTest::newRow("user type") << QByteArray("keep=yes\nx=@Variant(\\0\\0\\0\\x7f\\0\\0\\0\\x4Evil\\0)\n")
                               << true << "yes";
}

// Checks readSnapshot and the store agree on each row, then checks that the store renames the
// damaged file aside, reports it once, and avoids name clashes on a second damaged file.
void TestSafeIniStore::damagedFileIsKeptAside()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, readerAccepts);
    QFETCH(QString, keepValue);
    QVERIFY(writeFile(m_path, content));
    // Reading the whole file at once finds the same damage and the same
    // values (in a copy: QSettings keeps a file it parsed for the next reader).
    const QString copy = m_dir->filePath("copy.ini");
    QVERIFY(writeFile(copy, content));
    QString seen;
    // readSnapshot returns false for every row, whether the content is damaged or the reader
    // refused it.
    QVERIFY(!SafeIniStore::readSnapshot(copy, [&](const IniSnapshot& file) {
        seen = file.value("keep").toString();
        return readerAccepts;
    }));
    QCOMPARE(seen, keepValue);
    QVERIFY(QFile::remove(copy));

    auto store = makeStore();
    QSignalSpy keptAside(store.get(), &SafeIniStore::fileKeptAside);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("cannot be read; moved it to"));
    QString keep;
    // Load fails, yet the reader has already run, so keep holds whatever was readable.
    QVERIFY(!store->load([&](QSettings& settings) {
        keep = settings.value("keep").toString();
        return readerAccepts;
    }));
    QCOMPARE(keep, keepValue);

    // The aside name is the path, ".broken-" and m_now as yyyyMMdd-hhmmss, here
    // data.ini.broken-20250301-093015.
    const QString aside = m_dir->filePath("data.ini.broken-20250301-093015");
    // The damaged file is moved, not copied: no data.ini remains.
    QCOMPARE(filesLike("data.ini*"), QStringList { "data.ini.broken-20250301-093015" });
    QCOMPARE(readFile(aside), content);
    QCOMPARE(store->keptAsidePath(), aside);
    QCOMPARE(keptAside.size(), 1);
    QCOMPARE(keptAside.first(), (QVariantList { m_path, aside }));

    // The next save writes a new file and leaves the old one alone; a second
    // damaged file of the same second gets a name of its own.
    QVERIFY(store->save(values({ { "keep", "new" } })));
    QCOMPARE(readFile(aside), content);
    // m_now is unchanged, so the second aside name collides with the first and the store appends
    // "-2".
    QVERIFY(writeFile(m_path, content));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("cannot be read; moved it to"));
    QVERIFY(!makeStore()->load([&](QSettings&) { return readerAccepts; }));
    QCOMPARE(readFile(aside + "-2"), content);
}

// A directory at the data path cannot be read as a file; load fails, the directory is moved aside
// whole, and the next save writes a regular file.
void TestSafeIniStore::unreadableFileIsKeptAside()
{
    // Running as root, permissions do not stop a read; a directory does.
    QVERIFY(QDir().mkpath(m_path));
    QVERIFY(writeFile(m_path + "/inside.txt", "data"));
    auto store = makeStore();
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("cannot be read; moved it to"));
    QVERIFY(!store->load([](QSettings&) { return true; }));
    QVERIFY(store->save(values({ { "a", 1 } })));
    QVERIFY(QFileInfo(m_path).isFile());
    // The moved directory keeps its contents under the kept-aside path.
    QCOMPARE(readFile(store->keptAsidePath() + "/inside.txt"), QByteArray("data"));
}

// Map, QDateTime and nested-list values are written in serialized @Variant form and must read back
// equal, so the accepted variant types still load.
void TestSafeIniStore::plainVariantsAreRead()
{
    const QVariantMap map { { "list", QStringList { "a", "b" } }, { "n", 5 } };
    const QDateTime moment(QDate(2024, 2, 29), QTime(23, 59, 59));
    const QVariantList nested { QVariantList { 1, "x" }, QVariant(), QStringList() };
    QVERIFY(makeStore()->save(values({ { "map", map }, { "moment", moment }, { "nested", nested } })));
    // Confirms these values took the serialized form, so the load below goes through the same
    // variant decoding the hostile rows reach.
    QVERIFY(readFile(m_path).contains("@Variant("));
    QVariantMap readMap;
    QDateTime readMoment;
    QVERIFY(makeStore()->load([&](QSettings& settings) {
        readMap = settings.value("map").toMap();
        readMoment = settings.value("moment").toDateTime();
        return true;
    }));
    QCOMPARE(readMap, map);
    QCOMPARE(readMoment, moment);
}

// Each line is written raw under [General]. Valid UTF-8 decodes as UTF-8, \x escapes decode to
// their code points, and anything else is read as Latin-1, one character per byte.
void TestSafeIniStore::handEditedTextEncoding_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("expected");
    QTest::newRow("plain UTF-8") << QByteArray("name=中文标题") << QStringLiteral("中文标题");
    QTest::newRow("escaped as written") << QByteArray("name=\\x4e2d\\x6587") << QStringLiteral("中文");
    QTest::newRow("not UTF-8 stays Latin-1") << QByteArray("name=caf\xe9") << QStringLiteral("café");
    QTest::newRow("four-byte UTF-8") << QByteArray("name=\xF0\x9F\x8E\x89 ok")
                                     << QString::fromUtf8("\xF0\x9F\x8E\x89 ok");
    // Byte runs that look like UTF-8 but are not: the file is Latin-1.
    const QList<QByteArray> notUtf8 { "\xc0\xaf", "\xe0\x80\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80",
        "\xf5\x80\x80\x80", "\xe4\xb8", "\xe4\xb8\xadx\xb8" };
    // Rows are named by the hex of their bytes so a failure shows which sequence broke; the
    // expected string maps "ab" plus each byte to one Latin-1 character.
    for (const QByteArray& bytes : notUtf8) {
        QTest::newRow(("not UTF-8: " + bytes.toHex(' ')).constData())
            << QByteArray("name=ab" + bytes) << QString::fromLatin1("ab" + bytes);
    }
}

// Both the store's load and readSnapshot must decode the same line to the same string.
void TestSafeIniStore::handEditedTextEncoding()
{
    QFETCH(QByteArray, line);
    QFETCH(QString, expected);
    QVERIFY(writeFile(m_path, "[General]\n" + line + "\n"));
    QString name;
    QVERIFY(makeStore()->load([&name](QSettings& settings) {
        name = settings.value("name").toString();
        return true;
    }));
    QCOMPARE(name, expected);
    QVERIFY(SafeIniStore::readSnapshot(m_path, [&name](const IniSnapshot& file) {
        name = file.value("name").toString();
        return true;
    }));
    QCOMPARE(name, expected);
}

// Non-ASCII text is written as \x escapes of its code points, one per character, so the file stays
// ASCII.
void TestSafeIniStore::writtenTextStaysAscii()
{
    QVERIFY(makeStore()->save(values({ { "name", QStringLiteral("中文标题") } })));
    const QByteArray text = readFile(m_path);
    QVERIFY2(text.contains("name=\\x4e2d\\x6587\\x6807\\x9898"), text.constData());
}

// A store's first save copies the existing file to a dated backup. Its later saves add none, even
// after the date changes. A new store on the next day backs up the last saved content.
void TestSafeIniStore::firstSaveKeepsDatedCopy()
{
    QVERIFY(writeFile(m_path, "v=old\n"));
    auto store = makeStore();
    QVERIFY(store->load([](QSettings&) { return true; }));
    QVERIFY(store->save(values({ { "v", "first" } })));
    // backupPath appends ".bak-" and the date as yyyyMMdd: 2025-03-01 gives data.ini.bak-20250301.
    const QString backup = FileBackup::backupPath(m_path, m_now.date());
    QCOMPARE(backup, m_path + ".bak-20250301");
    QCOMPARE(readFile(backup), QByteArray("v=old\n"));

    // Later saves of the session and of the next day's session keep it.
    QVERIFY(store->save(values({ { "v", "second" } })));
    // The same store, one day later: no 20250302 backup yet, since this store already backed up
    // once.
    m_now = m_now.addDays(1);
    QVERIFY(store->save(values({ { "v", "third" } })));
    QCOMPARE(filesLike("*.bak-*"), QStringList { "data.ini.bak-20250301" });
    // A new store is a new session, so its first save copies the v=third content into
    // data.ini.bak-20250302.
    QVERIFY(makeStore()->save(values({ { "v", "fourth" } })));
    QCOMPARE(filesLike("*.bak-*"), (QStringList { "data.ini.bak-20250301", "data.ini.bak-20250302" }));
    QVERIFY(readFile(m_path + ".bak-20250302").contains("v=third"));
}

void TestSafeIniStore::backupOfTheDayIsNotReplaced()
{
    // A second session of a day must not replace the day's copy with what
    // the first one may have spoilt.
    QVERIFY(writeFile(m_path, "v=morning\n"));
    // Both stores make a first save on 2025-03-01; the second finds the day's backup present and
    // leaves it holding the morning content.
    QVERIFY(makeStore()->save(values({ { "v", "noon" } })));
    QVERIFY(makeStore()->save(values({ { "v", "evening" } })));
    QCOMPARE(readFile(m_path + ".bak-20250301"), QByteArray("v=morning\n"));
}

// Six old dated backups plus this save's copy make seven, and only the newest five by date
// survive; an undated name is left alone.
void TestSafeIniStore::newestFiveBackupsAreKept()
{
    // Written out of date order, so the result shows sorting by the date in the name rather than
    // by creation order.
    for (const QString day : { "20250220", "20250101", "20241231", "20250225", "20250110", "20250115" })
        QVERIFY(writeFile(m_path + ".bak-" + day, day.toLatin1()));
    QVERIFY(writeFile(m_path + ".bak-old", "not dated"));
    QVERIFY(writeFile(m_path, "v=1\n"));
    QVERIFY(makeStore()->save(values({ { "v", 2 } })));
    // Listed newest first: 20250301 from this save, then 0225, 0220, 0115 and 0110; 20250101 and
    // 20241231 were pruned.
    QCOMPARE(FileBackup::backups(m_path),
        (QStringList { m_path + ".bak-20250301", m_path + ".bak-20250225", m_path + ".bak-20250220",
            m_path + ".bak-20250115", m_path + ".bak-20250110" }));
    // A suffix that is not a date is not treated as a backup, so pruning skips it.
    QVERIFY(QFileInfo::exists(m_path + ".bak-old"));
}

// Three saves that outgrow a size limit fail and leave the file intact, with saveFailed emitted
// once. The first success after them emits saveWorksAgain once, and the next success emits
// nothing.
void TestSafeIniStore::failedWriteKeepsOldFileAndIsToldOnce()
{
    auto store = makeStore();
    QSignalSpy failed(store.get(), &SafeIniStore::saveFailed);
    QSignalSpy worksAgain(store.get(), &SafeIniStore::saveWorksAgain);
    QVERIFY(store->save(values({ { "v", "small" } })));
    const QByteArray before = readFile(m_path);
    {
        // The new file would outgrow the limit: its write fails halfway.
        FileSizeLimit limit(rlim_t(before.size() + 512));
        for (int attempt = 0; attempt < 3; ++attempt) {
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("cannot write .*kept in memory only"));
            // 10000 copies of one non-ASCII character, each written as a six-byte \x5012 escape,
            // give about 60000 bytes, far past the 512 spare bytes.
            QVERIFY(!store->save(values({ { "v", QString(10000, QChar(0x5012)) } })));
            QCOMPARE(readFile(m_path), before);
        }
    }
    QCOMPARE(failed.size(), 1);
    QCOMPARE(failed.first(), QVariantList { m_path });
    QCOMPARE(worksAgain.size(), 0);
    // Failed attempts leave no partial or temporary file beside data.ini.
    QCOMPARE(filesLike("data.ini*"), QStringList { "data.ini" });

    QVERIFY(store->save(values({ { "v", "big" } })));
    QVERIFY(store->save(values({ { "v", "bigger" } })));
    QCOMPARE(worksAgain.size(), 1);
    QCOMPARE(worksAgain.first(), QVariantList { m_path });
    QCOMPARE(failed.size(), 1);
}

// The writer process saves 60 items over and over and is killed at a random moment, 25 times;
// after each kill the file on disk must be one complete save.
void TestSafeIniStore::killedWriterLeavesWholeFile()
{
    constexpr int kItems = 60;
    constexpr int kKills = 25;
    for (int round = 0; round < kKills; ++round) {
        QProcess writer;
        writer.setProgram(QStringLiteral(STORE_WRITER_PATH));
        writer.setArguments({ m_path, QString::number(kItems) });
        writer.start();
        QVERIFY(writer.waitForStarted());
        // it has written at least once; a disk busy with other tests' syncs may take a while
        QVERIFY(writer.waitForReadyRead(60000));
        // bounded(1, 40) waits 1 to 39 ms, so the kill lands at varying points of a save.
        QTest::qWait(QRandomGenerator::global()->bounded(1, 40));
        writer.kill();
        QVERIFY(writer.waitForFinished());

        // A fresh name each round: QSettings caches parsed files by path.
        const QString copy = m_path + ".check" + QString::number(round);
        QVERIFY(QFile::copy(m_path, copy));
        QSettings check(copy, QSettings::IniFormat);
        QCOMPARE(check.status(), QSettings::NoError);
        QCOMPARE(check.value("Items/size").toInt(), kItems);
        // 60 items with two keys each plus Items/size give 121 keys; a torn file would show fewer.
        QCOMPARE(check.allKeys().size(), kItems * 2 + 1);
        const QString generation = check.value("Items/1/name").toString();
        QVERIFY2(generation.startsWith("generation "), qPrintable(generation));
        // The first and last items carry the same generation text, so the file comes from one
        // save, not a mix of two.
        QCOMPARE(check.value(QStringLiteral("Items/%1/name").arg(kItems)).toString(), generation);
    }
}

QTEST_GUILESS_MAIN(TestSafeIniStore)
#include "tst_safeinistore.moc"

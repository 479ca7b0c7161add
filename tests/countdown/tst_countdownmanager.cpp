/*
 * Qt Test suite that runs CountDownManager against a records file in a fresh temporary directory,
 * with a clock injected from the test so every stored time is predictable. Each test writes or
 * edits the INI text, builds a manager through makeManager, calls it, and then checks the returned
 * items, the signals NoticeLog captures, and the file on disk. The manager defers its writes, so
 * the tests read the file only after flushed(), after running the event loop, or after the manager
 * is destroyed. init() runs before every test and gives it a new directory and path, while m_now,
 * m_last and the shared Settings object carry state across the calls within one test.
 */
#include "../filesizelimit.h"
#include "countdownmanager.h"
#include "objectpool.h"
#include "recordsfixture.h"
#include "safeinistore.h"
#include "settings.h"
#include "util.h"

#include <QDir>
#include <QLoggingCategory>
#include <QPointer>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>

#include <algorithm>

#include <memory>

using records::at;

namespace {
// Every key one saved entry must hold, compared after sorting in saveOrderAndNotation. A field
// added to or removed from the save code must be changed here too. timerType is deliberately
// absent, because the timer type lives in memory only.
const QStringList kStoredKeys = { "uuid", "name", "createDate", "date", "hasTimePoint", "timePoint", "winPos",
    "winSize", "winBgColor", "winBigOpacity", "fontColor", "fontSize", "winIndex", "winShow", "noticed",
    "showPopup", "playSound", "advanceMinutes", "startTimeType", "customStartDate", "displayModes",
    "isStarted", "startDateTime", "isPaused", "pauseDateTime", "pausedSeconds", "fontFamily",
    "customFontPath", "backgroundColor", "backgroundOpacity", "useWeekendCalculation", "endTimeType",
    "durationSeconds", "autoShrinkEnabled" };

// Every notice of a manager, in emission order, as "signal uuid".
class NoticeLog : public QObject
{
public:
    // Each connection uses the log itself as its context object, so Qt drops all of them when the
    // log is destroyed. Tests create the log after their setup so that only the emissions of the
    // step under test are recorded.
    explicit NoticeLog(CountDownManager* manager)
    {
        // Returns a slot that labels the uuid with the given signal name, e.g. record("new") logs
        // "new <uuid>". The name is a string literal, so the captured pointer stays valid for the
        // log's whole life.
        const auto record = [this](const char* name) {
            return [this, name](const QString& uuid) { entries << QStringLiteral("%1 %2").arg(name, uuid); };
        };
        connect(manager, &CountDownManager::noticeNewItem, this, record("new"));
        connect(manager, &CountDownManager::noticeDeleteItem, this, record("delete"));
        connect(manager, &CountDownManager::noticeUpdateItem, this, record("update"));
        connect(manager, &CountDownManager::noticeShowItem, this, record("show"));
        // noticeNoticed also carries a bool, which QString::arg prints as 1 or 0. A true notice is
        // therefore logged as "noticed <uuid> 1", the form settersSaveAndNotify expects.
        connect(manager, &CountDownManager::noticeNoticed, this, [this](const QString& uuid, bool noticed) {
            entries << QStringLiteral("noticed %1 %2").arg(uuid).arg(noticed);
        });
        connect(manager, &CountDownManager::noticeCountdownStarted, this, record("started"));
        connect(manager, &CountDownManager::noticeCountdownPaused, this, record("paused"));
        connect(manager, &CountDownManager::noticeCountdownResumed, this, record("resumed"));
        connect(manager, &CountDownManager::noticeCountdownStopped, this, record("stopped"));
    }
    // Public so tests can compare the whole sequence and clear it between phases.
    QStringList entries;
};

// The keys of one array entry as they appear in the file, "n\key" → value text.
QMap<QString, QString> rawEntry(const QByteArray& file, int n)
{
    // Values stay exactly as written in the file, QSettings notation included, e.g. "@Point(960
    // 10)" or "0, 4". Tests use this to check the on-disk format and not only what loads back.
    QMap<QString, QString> entry;
    // For n = 2 the prefix is "2\". A line of entry 10 starts "10\", so it does not match the
    // prefix "1\".
    const QString prefix = QString::number(n) + QLatin1Char('\\');
    for (const QByteArray& line : file.split('\n')) {
        const QString text = QString::fromUtf8(line);
        // The key is the text between the prefix and the first '=', and the value is everything
        // after the first '=' of the whole line. "1\name=a=b" therefore gives name → "a=b".
        if (text.startsWith(prefix))
            entry.insert(
                text.mid(prefix.size()).section(QLatin1Char('='), 0, 0), text.section(QLatin1Char('='), 1));
    }
    return entry;
}
} // namespace

// Each slot group covers one area: field defaults and start rules, run-state changes, the saved
// file's layout, and recovery from damaged or unwritable files. A slot ending in _data supplies
// the rows of the slot of the same name.
class TestCountDownManager : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before every test function. Replacing m_dir destroys the previous
    // QTemporaryDir, which removes its directory, so no test sees another's records file.
    void init();

    void loadDefaults_data();
    void loadDefaults();
    void addStartRule_data();
    void addStartRule();
    void addFillsTheRecord();
    void updateStartRuleAndKeptFields();
    void runState_data();
    void runState();
    void settersSaveAndNotify();
    void unknownUuidChangesNothing();

    void saveOrderAndNotation();
    void deletingLastWritesSizeZero();
    void saveWritesExactlyTheList();
    void textRoundTrips_data();
    void textRoundTrips();
    void firstRunFlagIsCleared();
    void hugeSizeIsBounded();

    void changesAreWrittenTogether();
    void fullDiskIsToldAndNothingLost();
    void damagedFileIsKeptAside_data();
    void damagedFileIsKeptAside();
    void duplicateUuidsAreMadeUnique_data();
    void duplicateUuidsAreMadeUnique();
    void emptyFileIsAnEmptyList_data();
    void emptyFileIsAnEmptyList();
    void loadLogsOneSummaryLine();

private:
    // The time goes through at(). The expected strings throughout show that at() places it on
    // 2025/03/01.
    std::unique_ptr<CountDownManager> makeManager(const QString& time = QStringLiteral("09:00:00"));
    // A manager taking records read in the background.
    std::unique_ptr<CountDownManager> makeManager(std::future<CountDownManager::Records> records);
    // entryLines holds the keys of array entry 1, separated by '|'. size is written as given, so
    // tests can declare more entries than exist.
    void writeEntry(const QString& entryLines, int size = 1);
    // The records path once the last manager made has written what is pending.
    QString flushed();

    // Held by pointer so init() can swap in a fresh directory for every test.
    std::unique_ptr<QTemporaryDir> m_dir;
    // QPointer turns null once the manager it points to is destroyed, so flushed() does not touch
    // a dead object.
    QPointer<CountDownManager> m_last;
    QString m_path;
    // The clock lambda of every manager reads this field at each call. Tests move time forward by
    // assigning it, even after the manager exists.
    QDateTime m_now;
};

void TestCountDownManager::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // Every manager in a test shares this one path, which lets a second manager load what the
    // first one saved.
    m_path = m_dir->filePath(QStringLiteral("records.ini"));
}

std::unique_ptr<CountDownManager> TestCountDownManager::makeManager(const QString& time)
{
    m_now = at(time);
    auto manager = std::make_unique<CountDownManager>(m_path);
    // The lambda captures this rather than a copy of the time, so later changes to m_now reach the
    // manager.
    manager->setClock([this] { return m_now; });
    // Only the newest manager is remembered. In tests that make several, flushed() acts on the
    // last one.
    m_last = manager.get();
    return manager;
}

// Same as the default overload at 09:00, but the manager receives records that were read by
// CountDownManager::readInBackground rather than reading the file itself.
std::unique_ptr<CountDownManager> TestCountDownManager::makeManager(
    std::future<CountDownManager::Records> records)
{
    m_now = at(QStringLiteral("09:00:00"));
    auto manager = std::make_unique<CountDownManager>(m_path, std::move(records));
    manager->setClock([this] { return m_now; });
    m_last = manager.get();
    return manager;
}

// When the last manager is already gone, it wrote its pending changes when it was destroyed, as
// changesAreWrittenTogether shows. The path can then be returned without a flush.
QString TestCountDownManager::flushed()
{
    if (m_last)
        m_last->flush();
    return m_path;
}

void TestCountDownManager::writeEntry(const QString& entryLines, int size)
{
    QByteArray text = "[CountDowns]\n";
    for (const QString& line : entryLines.split(QLatin1Char('|'), Qt::SkipEmptyParts))
        text += "1\\" + line.toUtf8() + '\n';
    text += "size=" + QByteArray::number(size) + '\n';
    QVERIFY(records::writeFile(m_path, text));
}

// Each row pairs the stored text of one entry with the value the loaded item must hold. Absent
// keys get defaults, while out-of-range or unreadable numbers fall back to 0. A fontSize of 300 is
// kept but 301 becomes 0, and negative font sizes pass through unchanged.
void TestCountDownManager::loadDefaults_data()
{
    QTest::addColumn<QString>("entry"); // keys of entry 1, separated by '|'
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariant>("expected");

    QTest::newRow("absent backgroundOpacity is 12") << "uuid=a"
                                                    << "backgroundOpacity" << QVariant(12);
    QTest::newRow("absent winShow is false") << "uuid=a"
                                             << "winShow" << QVariant(false);
    QTest::newRow("absent showPopup is false") << "uuid=a"
                                               << "showPopup" << QVariant(false);
    QTest::newRow("absent playSound is false") << "uuid=a"
                                               << "playSound" << QVariant(false);
    // With no displayModes key at all, the list defaults to the single mode "0". The row below
    // shows that an empty list stored explicitly is kept empty instead.
    QTest::newRow("absent displayModes is days") << "uuid=a"
                                                 << "displayModes" << QVariant(QStringList { "0" });
    QTest::newRow("absent winSize is invalid") << "uuid=a"
                                               << "winSize" << QVariant(QSize());
    QTest::newRow("absent winPos is origin") << "uuid=a"
                                             << "winPos" << QVariant(QPoint());
    QTest::newRow("absent name is empty") << "uuid=a"
                                          << "name" << QVariant(QString());
    // @Invalid() is the notation QSettings uses for an invalid QVariant.
    QTest::newRow("stored empty displayModes stay empty") << "displayModes=@Invalid()"
                                                          << "displayModes" << QVariant(QStringList());
    QTest::newRow("single display mode") << "displayModes=4"
                                         << "displayModes" << QVariant(QStringList { "4" });
    QTest::newRow("two display modes") << "displayModes=2, 5"
                                       << "displayModes" << QVariant(QStringList { "2", "5" });
    // With no isStarted key, the start type decides: types 0 and 1 load as started and type 2 does
    // not. A stored isStarted overrides this, as the row "stored isStarted wins over type" shows.
    QTest::newRow("no isStarted, type 0: started") << "startTimeType=0"
                                                   << "isStarted" << QVariant(true);
    QTest::newRow("no isStarted, type 1: started") << "startTimeType=1"
                                                   << "isStarted" << QVariant(true);
    QTest::newRow("no isStarted, type 2: not started") << "startTimeType=2"
                                                       << "isStarted" << QVariant(false);
    QTest::newRow("stored isStarted wins over type") << "startTimeType=0|isStarted=false"
                                                     << "isStarted" << QVariant(false);
    QTest::newRow("fontSize 300 stays") << "fontSize=300"
                                        << "fontSize" << QVariant(300);
    QTest::newRow("fontSize 301 becomes 0") << "fontSize=301"
                                            << "fontSize" << QVariant(0);
    QTest::newRow("negative fontSize stays") << "fontSize=-4"
                                             << "fontSize" << QVariant(-4);
    QTest::newRow("duration") << "durationSeconds=5400"
                              << "durationSeconds" << QVariant(qint64(5400));
    QTest::newRow("negative duration is 0") << "durationSeconds=-5"
                                            << "durationSeconds" << QVariant(qint64(0));
    QTest::newRow("non-number duration is 0") << "durationSeconds=soon"
                                              << "durationSeconds" << QVariant(qint64(0));
    // The value does not fit in a qint64, so it fails to parse and falls back to 0 like any other
    // unreadable number.
    QTest::newRow("duration past 63 bits is 0") << "durationSeconds=18446744073709551615"
                                                << "durationSeconds" << QVariant(qint64(0));
    QTest::newRow("negative pausedSeconds is 0") << "pausedSeconds=-1"
                                                 << "pausedSeconds" << QVariant(qint64(0));
    // The stored 1 is ignored and the item keeps its default timer type of 0. This matches
    // timerType being absent from kStoredKeys.
    QTest::newRow("timerType is never read") << "timerType=1"
                                             << "timerType" << QVariant(0);
    QTest::newRow("point notation") << "winPos=@Point(30 -40)"
                                    << "winPos" << QVariant(QPoint(30, -40));
    QTest::newRow("size notation") << "winSize=@Size(200 100)"
                                   << "winSize" << QVariant(QSize(200, 100));
    QTest::newRow("unquoted commas keep the text") << "name=a, b"
                                                   << "name" << QVariant(QString("a, b"));
    // 99999 copies of "4, " followed by one last "4" make 100000 modes. Loading keeps only the
    // first CountDownItem::kMaxDisplayModes of them.
    QTest::newRow("100000 display modes are cut")
        << "displayModes=" + QString("4, ").repeated(99999) + "4"
        << "displayModes" << QVariant(QVector<QString>(CountDownItem::kMaxDisplayModes, "4").toList());
    QTest::newRow("hand-edited UTF-8 name")
        << QStringLiteral("name=中文标题") << "name" << QVariant(QStringLiteral("中文标题"));
    QTest::newRow("garbage int is 0") << "advanceMinutes=ten"
                                      << "advanceMinutes" << QVariant(0);
    // Text the one-pass reader leaves to QSettings reads the same.
    QTest::newRow("after a comment") << "name=kept ; a note|fontSize=30"
                                     << "name" << QVariant(QString("kept"));
    // In a QSettings key, "%53" is the escape for 'S', so the key reads back as fontSize and its
    // value 30 arrives.
    QTest::newRow("escaped key") << "font%53ize=30"
                                 << "fontSize" << QVariant(30);
}

void TestCountDownManager::loadDefaults()
{
    QFETCH(QString, entry);
    QFETCH(QString, field);
    QFETCH(QVariant, expected);
    writeEntry(entry);
    // The temporary manager is destroyed at the end of this statement. getAll has already returned
    // a copy of the items by then.
    const QList<CountDownItem> items = makeManager()->getAll();
    QCOMPARE(items.size(), 1);
    QCOMPARE(records::fields(items.first()).value(field), expected);
}

// At 09:00, type 0 starts now and ignores any custom start. Type 1 starts at its custom start when
// that is not later than now, and starts now when none is given. A future or unparsable custom
// start leaves type 1 waiting, and type 2 or an unknown type also waits with an empty
// startDateTime.
void TestCountDownManager::addStartRule_data()
{
    QTest::addColumn<int>("startTimeType");
    QTest::addColumn<QString>("customStart");
    QTest::addColumn<bool>("started");
    QTest::addColumn<QString>("startDateTime");

    QTest::newRow("type 0 starts now") << 0 << "" << true << "2025/03/01 09:00:00";
    QTest::newRow("type 0 ignores a custom start")
        << 0 << "2025/03/02 00:00:00" << true << "2025/03/01 09:00:00";
    QTest::newRow("type 1 without custom start starts now") << 1 << "" << true << "2025/03/01 09:00:00";
    QTest::newRow("type 1, custom start past") << 1 << "2025/02/28 07:30:00" << true << "2025/02/28 07:30:00";
    QTest::newRow("type 1, custom start now") << 1 << "2025/03/01 09:00:00" << true << "2025/03/01 09:00:00";
    QTest::newRow("type 1, custom start in a minute") << 1 << "2025/03/01 09:01:00" << false << "";
    QTest::newRow("type 1, unparsable custom start") << 1 << "next week" << false << "";
    QTest::newRow("type 2 waits for the user") << 2 << "" << false << "";
    QTest::newRow("unknown type waits") << 5 << "" << false << "";
}

void TestCountDownManager::addStartRule()
{
    QFETCH(int, startTimeType);
    QFETCH(QString, customStart);
    QFETCH(bool, started);
    QFETCH(QString, startDateTime);

    // The result is checked twice, on the item addItem returns and on the entry read back from the
    // flushed file, so memory and disk must agree.
    auto manager = makeManager();
    const CountDownItem item = records::add(*manager, "exam", startTimeType, customStart);
    QCOMPARE(item.isStarted, started);
    QCOMPARE(item.startDateTime, startDateTime);
    const CountDownItem stored = records::reload(flushed()).value(0);
    QCOMPARE(stored.isStarted, started);
    QCOMPARE(stored.startDateTime, startDateTime);
}

// Checks the fields addItem fills in on its own: a new uuid, createDate taken from the clock,
// noticed false, and the default display mode for an empty list. It also checks the first window
// position, half the primary screen width across and 10 down.
void TestCountDownManager::addFillsTheRecord()
{
    auto manager = makeManager();
    NoticeLog log(manager.get());
    const CountDownItem item = manager->addItem("trip", "2025/08/01", "", 2, false, true, 15, "#abcdef", 301,
        0, "", {}, "Serif", "file:///f.ttf", "#101010", 55, 1, 86400);
    QVERIFY(!item.uuid.isEmpty());
    QCOMPARE(item.createDate, QStringLiteral("2025/03/01 09:00:00"));
    QCOMPARE(item.hasTimePoint, false);
    QCOMPARE(item.winShow, true);
    QCOMPARE(item.noticed, false);
    QCOMPARE(item.displayModes, QStringList { "0" });
    QCOMPARE(item.winPos, QPoint(Util::getPrimaryScreenSize().width() / 2, 10));
    // A font size of 301 is kept in memory and written as given. The out-of-range check only
    // applies when the file is loaded again.
    QCOMPARE(item.fontSize, 301); // saved as chosen ...
    // Adding an item emits exactly one notice, noticeNewItem, with no separate update notice.
    QCOMPARE(log.entries, QStringList { "new " + item.uuid });

    const QList<CountDownItem> stored = records::reload(flushed());
    QCOMPARE(stored.size(), 1);
    QVariantMap expected = records::fields(item);
    expected["fontSize"] = 0; // ... and dropped at the next load
    QCOMPARE(records::fields(stored.first()), expected);
}

// The item is paused at 09:00, its timer type and window position are changed, and the clock then
// moves to 11:00. This shows which times an update recomputes and which fields it leaves alone.
// Every update also resets noticed to false.
void TestCountDownManager::updateStartRuleAndKeptFields()
{
    auto manager = makeManager();
    const QString uuid = records::add(*manager, "a").uuid;
    manager->pause(uuid);
    manager->setTimerType(uuid, 1);
    manager->setWinPos(uuid, QPoint(5, 6));
    manager->setNoticed(uuid, true);
    m_now = at("11:00:00");
    NoticeLog log(manager.get());

    // Only the start type, custom start and display modes vary between calls. All other arguments
    // stay fixed.
    const auto update = [&](int type, const QString& custom, const QStringList& modes) {
        manager->updateItem(uuid, "b", "2026/01/01", "", 2, false, false, 0, "#000000", 12, type, custom,
            modes, "", "", "", 20, 1, 60);
    };
    update(0, "", {});
    CountDownItem item = manager->getItem(uuid);
    // A type-0 update restarts from the item's createDate, 09:00. It does not use the current
    // 11:00.
    QCOMPARE(item.startDateTime, QStringLiteral("2025/03/01 09:00:00")); // createDate, not now
    QCOMPARE(item.displayModes, QStringList { "0" });
    QCOMPARE(item.noticed, false);
    QCOMPARE(item.name, QStringLiteral("b"));
    QCOMPARE(item.hasTimePoint, false);
    QCOMPARE(item.durationSeconds, qint64(60));
    // Pause fields, window fields and the timer type are not the editor's.
    QCOMPARE(item.isPaused, true);
    QCOMPARE(item.pauseDateTime, QStringLiteral("2025/03/01 09:00:00"));
    QCOMPARE(item.winPos, QPoint(5, 6));
    QCOMPARE(item.winShow, true);
    QCOMPARE(item.timerType, 1);

    // Type 1 with no custom start takes the current time, 11:00. A custom start of 12:00, still in
    // the future, leaves the item not started, and type 2 also clears startDateTime.
    update(1, "", { "4" });
    QCOMPARE(manager->getItem(uuid).startDateTime, QStringLiteral("2025/03/01 11:00:00"));
    update(1, "2025/03/01 12:00:00", { "4" });
    QCOMPARE(manager->getItem(uuid).isStarted, false);
    update(2, "", { "4" });
    QCOMPARE(manager->getItem(uuid).isStarted, false);
    QCOMPARE(manager->getItem(uuid).startDateTime, QString());
    // Four updateItem calls give four update notices and nothing else, so no started or paused
    // notice comes from an update.
    QCOMPARE(log.entries, QVector<QString>(4, "update " + uuid).toList());
    QCOMPARE(records::fields(records::reload(flushed()).value(0)).value("name"), QVariant("b"));
}

// Each row starts a type-2 item in a given state and applies one operation at the given time.
// Worked example: started at 09:00 and paused at 10:00, it holds pausedSeconds 3600. Resuming at
// 10:30 moves startDateTime 30 minutes later, to 09:30, and clears the pause fields. An operation
// that does not apply to the state leaves the item as it was and emits nothing.
void TestCountDownManager::runState_data()
{
    QTest::addColumn<QString>("state"); // "idle", "running" (since 09:00) or "paused" (at 10:00)
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("time");
    QTest::addColumn<bool>("started");
    QTest::addColumn<bool>("paused");
    QTest::addColumn<QString>("startDateTime");
    QTest::addColumn<QString>("pauseDateTime");
    QTest::addColumn<qint64>("pausedSeconds");
    QTest::addColumn<QString>("notice"); // the operation's own signal, empty when nothing happens

    QTest::newRow("start idle") << "idle"
                                << "start"
                                << "10:30:00" << true << false << "2025/03/01 10:30:00"
                                << "" << qint64(0) << "started";
    QTest::newRow("start running") << "running"
                                   << "start"
                                   << "10:30:00" << true << false << "2025/03/01 09:00:00"
                                   << "" << qint64(0) << "";
    QTest::newRow("start paused") << "paused"
                                  << "start"
                                  << "10:30:00" << true << true << "2025/03/01 09:00:00"
                                  << "2025/03/01 10:00:00" << qint64(3600) << "";
    QTest::newRow("pause running at 10:00") << "running"
                                            << "pause"
                                            << "10:00:00" << true << true << "2025/03/01 09:00:00"
                                            << "2025/03/01 10:00:00" << qint64(3600) << "paused";
    QTest::newRow("pause paused") << "paused"
                                  << "pause"
                                  << "10:30:00" << true << true << "2025/03/01 09:00:00"
                                  << "2025/03/01 10:00:00" << qint64(3600) << "";
    QTest::newRow("pause idle") << "idle"
                                << "pause"
                                << "10:30:00" << false << false << ""
                                << "" << qint64(0) << "";
    QTest::newRow("resume paused at 10:30") << "paused"
                                            << "resume"
                                            << "10:30:00" << true << false << "2025/03/01 09:30:00"
                                            << "" << qint64(0) << "resumed";
    QTest::newRow("resume running") << "running"
                                    << "resume"
                                    << "10:30:00" << true << false << "2025/03/01 09:00:00"
                                    << "" << qint64(0) << "";
    QTest::newRow("resume idle") << "idle"
                                 << "resume"
                                 << "10:30:00" << false << false << ""
                                 << "" << qint64(0) << "";
    QTest::newRow("stop running") << "running"
                                  << "stop"
                                  << "10:30:00" << false << false << ""
                                  << "" << qint64(0) << "stopped";
    QTest::newRow("stop paused") << "paused"
                                 << "stop"
                                 << "10:30:00" << false << false << ""
                                 << "" << qint64(0) << "stopped";
    QTest::newRow("stop idle") << "idle"
                               << "stop"
                               << "10:30:00" << false << false << ""
                               << "" << qint64(0) << "";
    // restart begins anew at the current time from any state and drops any earlier pause. It emits
    // the same "started" notice as start.
    QTest::newRow("restart paused") << "paused"
                                    << "restart"
                                    << "10:30:00" << true << false << "2025/03/01 10:30:00"
                                    << "" << qint64(0) << "started";
    QTest::newRow("restart idle") << "idle"
                                  << "restart"
                                  << "10:30:00" << true << false << "2025/03/01 10:30:00"
                                  << "" << qint64(0) << "started";
}

void TestCountDownManager::runState()
{
    QFETCH(QString, state);
    QFETCH(QString, operation);
    QFETCH(QString, time);
    QFETCH(bool, started);
    QFETCH(bool, paused);
    QFETCH(QString, startDateTime);
    QFETCH(QString, pauseDateTime);
    QFETCH(qint64, pausedSeconds);
    QFETCH(QString, notice);

    auto manager = makeManager();
    // Start type 2 makes the item wait, so "idle" needs no further step and the other states are
    // reached by explicit calls.
    const QString uuid = records::add(*manager, "manual", 2).uuid;
    if (state != "idle")
        manager->start(uuid);
    if (state == "paused") {
        m_now = at("10:00:00");
        manager->pause(uuid);
    }
    // noticed is set before the baseline so the test can check which operations reset it: stop and
    // restart do, the others do not.
    manager->setNoticed(uuid, true);
    // Taken after a flush, so the baseline holds every setup change and a later comparison detects
    // any write the operation causes.
    const QByteArray fileBefore = records::readFile(flushed());

    m_now = at(time);
    NoticeLog log(manager.get());
    // Maps each row's operation name to the member function to call through a pointer-to-member.
    const QMap<QString, void (CountDownManager::*)(const QString&)> operations = {
        { "start", &CountDownManager::start },
        { "pause", &CountDownManager::pause },
        { "resume", &CountDownManager::resume },
        { "stop", &CountDownManager::stop },
        { "restart", &CountDownManager::restart },
    };
    (manager.get()->*operations.value(operation))(uuid);

    const CountDownItem item = manager->getItem(uuid);
    QCOMPARE(item.isStarted, started);
    QCOMPARE(item.isPaused, paused);
    QCOMPARE(item.startDateTime, startDateTime);
    QCOMPARE(item.pauseDateTime, pauseDateTime);
    QCOMPARE(item.pausedSeconds, pausedSeconds);
    if (notice.isEmpty()) {
        QCOMPARE(log.entries, QStringList());
        QCOMPARE(records::readFile(flushed()), fileBefore);
        QCOMPARE(item.noticed, true);
        return;
    }
    // An operation that changes state emits its own signal first and then one update notice, in
    // that order.
    QCOMPARE(log.entries, (QStringList { notice + ' ' + uuid, "update " + uuid }));
    QCOMPARE(item.noticed, operation != "restart" && operation != "stop");
    QCOMPARE(records::fields(records::reload(flushed()).value(0)), records::fields(item));
}

// setNoticed emits only noticeNoticed. The six calls below produce three notices in total, one
// noticeNoticed and two updates, yet every stored change still reaches the file.
void TestCountDownManager::settersSaveAndNotify()
{
    auto manager = makeManager();
    const QString uuid = records::add(*manager, "a").uuid;
    NoticeLog log(manager.get());
    QSignalSpy noticed(manager.get(), &CountDownManager::noticeNoticed);

    manager->setNoticed(uuid, true);
    QCOMPARE(noticed.count(), 1);
    QCOMPARE(noticed.first(), (QVariantList { uuid, true }));
    manager->setWinPos(uuid, QPoint(-20, 300));
    manager->setUseWeekendCalculation(uuid, true);
    manager->setAutoShrinkEnabled(uuid, true);
    manager->showItem(uuid, false);
    manager->refreshItem(uuid);
    QCOMPARE(log.entries, (QStringList { "noticed " + uuid + " 1", "update " + uuid, "update " + uuid }));

    const CountDownItem stored = records::reload(flushed()).value(0);
    QCOMPARE(stored.noticed, true);
    QCOMPARE(stored.winPos, QPoint(-20, 300));
    QCOMPARE(stored.useWeekendCalculation, true);
    QCOMPARE(stored.autoShrinkEnabled, true);
    QCOMPARE(stored.winShow, false);

    // The timer type is announced but lives in memory only.
    log.entries.clear();
    // The baseline is flushed first, so any difference afterwards could only come from
    // setTimerType.
    const QByteArray fileBefore = records::readFile(flushed());
    manager->setTimerType(uuid, 1);
    QCOMPARE(log.entries, QStringList { "update " + uuid });
    QCOMPARE(manager->getItem(uuid).timerType, 1);
    QCOMPARE(records::readFile(flushed()), fileBefore);
    // Even an explicit save leaves timerType at 0 on reload, because it is not among the stored
    // keys.
    manager->save();
    QCOMPARE(records::reload(flushed()).value(0).timerType, 0);
}

// Every operation on an unknown uuid returns without a notice or a write, except showItem. getItem
// then returns a default item with an empty uuid.
void TestCountDownManager::unknownUuidChangesNothing()
{
    auto manager = makeManager();
    records::add(*manager, "a");
    const QByteArray fileBefore = records::readFile(flushed());
    NoticeLog log(manager.get());
    const QString ghost = QStringLiteral("no-such-uuid");
    manager->updateItem(ghost, "x", "", "", 0, true, true, 0, "", 0, 0, "", {}, "", "", "", 0, 0, 0);
    manager->deleteItem(ghost);
    manager->start(ghost);
    manager->restart(ghost);
    manager->pause(ghost);
    manager->resume(ghost);
    manager->stop(ghost);
    manager->setNoticed(ghost, true);
    manager->setWinPos(ghost, QPoint(1, 1));
    manager->setTimerType(ghost, 1);
    manager->setUseWeekendCalculation(ghost, true);
    manager->setAutoShrinkEnabled(ghost, true);
    manager->refreshItem(ghost);
    QCOMPARE(log.entries, QStringList());
    manager->showItem(ghost, false); // the one operation that still announces
    QCOMPARE(log.entries, QStringList { "update " + ghost });
    QCOMPARE(records::readFile(flushed()), fileBefore);
    QCOMPARE(manager->getItem(ghost).uuid, QString());
    // The default item has backgroundOpacity 30, while an entry loaded without that key gets 12,
    // as loadDefaults shows.
    QCOMPARE(manager->getItem(ghost).backgroundOpacity, 30);
}

// Items are saved newest first, in a QSettings array numbered from 1. The item added last becomes
// entry 1 and the first one entry 3. Values use QSettings notation: @Point and @Size for geometry,
// with @Size(-1 -1) for an invalid size, a comma-space list for display modes, and true or false
// for booleans.
void TestCountDownManager::saveOrderAndNotation()
{
    auto manager = makeManager();
    const QString first = records::add(*manager, "first").uuid;
    records::add(*manager, "second");
    const QString third = manager
                              ->addItem("third", "2025/04/01", "08:30:00", 0, true, true, 0, "#ffffff", 30, 0,
                                  "", { "0", "4" }, "", "", "", 12, 1, 90)
                              .uuid;
    QCOMPARE(manager->getAll().first().uuid, third);

    const QByteArray file = records::readFile(flushed());
    QVERIFY(file.startsWith("[CountDowns]\n"));
    QVERIFY(file.contains("\nsize=3\n"));
    QCOMPARE(rawEntry(file, 1).value("name"), QStringLiteral("third"));
    QCOMPARE(rawEntry(file, 2).value("name"), QStringLiteral("second"));
    QCOMPARE(rawEntry(file, 3).value("uuid"), first);

    const QMap<QString, QString> entry = rawEntry(file, 1);
    QStringList keys = entry.keys();
    QStringList expectedKeys = kStoredKeys;
    keys.sort();
    expectedKeys.sort();
    QCOMPARE(keys, expectedKeys);
    QCOMPARE(
        entry.value("winPos"), QStringLiteral("@Point(%1 10)").arg(Util::getPrimaryScreenSize().width() / 2));
    QCOMPARE(entry.value("winSize"), QStringLiteral("@Size(-1 -1)"));
    QCOMPARE(entry.value("displayModes"), QStringLiteral("0, 4"));
    QCOMPARE(entry.value("hasTimePoint"), QStringLiteral("true"));
    QCOMPARE(entry.value("isStarted"), QStringLiteral("true"));
    QCOMPARE(entry.value("winBigOpacity"), QStringLiteral("0"));
    QCOMPARE(entry.value("durationSeconds"), QStringLiteral("90"));
    QCOMPARE(entry.value("pausedSeconds"), QStringLiteral("0"));
    QCOMPARE(entry.value("createDate"), QStringLiteral("2025/03/01 09:00:00"));
    QCOMPARE(entry.value("fontColor"), QStringLiteral("#ffffff"));
}

void TestCountDownManager::deletingLastWritesSizeZero()
{
    auto manager = makeManager();
    const QString uuid = records::add(*manager, "only").uuid;
    NoticeLog log(manager.get());
    manager->deleteItem(uuid);
    QCOMPARE(log.entries, QStringList { "delete " + uuid });
    // Deleting the only item writes an array of size 0 rather than leaving the old entry behind.
    QVERIFY(records::readFile(flushed()).contains("\nsize=0\n"));
    QCOMPARE(records::reload(flushed()).size(), 0);
}

void TestCountDownManager::saveWritesExactlyTheList()
{
    // The file is written first and then edited by hand to hold two entries. This imitates a
    // longer list saved earlier.
    writeEntry("uuid=a|name=A", 1);
    // No manager exists yet in this test, and m_last is null, so this only reads the file
    // writeEntry wrote.
    QByteArray text = records::readFile(flushed());
    text.replace("size=1", "2\\uuid=b\n2\\name=B\nsize=2");
    QVERIFY(records::writeFile(m_path, text));
    auto manager = makeManager();
    QCOMPARE(manager->getAll().size(), 2);
    manager->deleteItem("a");
    const QByteArray file = records::readFile(flushed());
    QVERIFY(file.contains("\nsize=1\n"));
    QCOMPARE(rawEntry(file, 1).value("uuid"), QStringLiteral("b"));
    // No key of a second entry remains, so saving rewrites the whole array rather than overwriting
    // entries in place.
    QVERIFY(rawEntry(file, 2).isEmpty()); // no leftovers of the longer list
    QCOMPARE(records::reload(flushed()).size(), 1);
}

// Texts containing INI and QSettings syntax, such as quotes, backslashes, '=', ';', a leading '@',
// line breaks, commas, a NUL and non-ASCII characters, must all load back unchanged.
void TestCountDownManager::textRoundTrips_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("quotes") << "say \"hi\" and 'bye'";
    QTest::newRow("backslashes") << "C:\\fonts\\new\\x.ttf \\\\ \\";
    QTest::newRow("equals") << "a=b == c=";
    QTest::newRow("newlines") << "line 1\nline 2\r\nline 3\n";
    QTest::newRow("chinese") << QStringLiteral("高考倒计时 · 二〇二五年");
    QTest::newRow("commas") << "a, b,c ,";
    QTest::newRow("leading at") << "@Point(1 2)";
    QTest::newRow("ini syntax") << "[CountDowns]\n1\\name=x ; # comment";
    QTest::newRow("blanks") << "  padded \t ";
    QTest::newRow("empty") << "";
    QTest::newRow("emoji and nul") << QString::fromUtf8("\xF0\x9F\x8E\x89 end") + QChar(0) + "tail";
    QString longText;
    // Appends numbered lines until the text reaches 10000 characters. left(10000) then cuts it to
    // exactly that length, which may fall in the middle of a line.
    for (int i = 0; longText.size() < 10000; ++i)
        longText += QStringLiteral("倒计时 \"%1\" \\ = ;\n").arg(i);
    QTest::newRow("10000 characters") << longText.left(10000);
}

void TestCountDownManager::textRoundTrips()
{
    QFETCH(QString, text);
    auto manager = makeManager();
    // The same text goes into every string argument and into the display-mode list, so one row
    // checks all text fields at once.
    const CountDownItem item = manager->addItem(
        text, text, text, 0, true, true, 0, text, 20, 2, text, { text, "4" }, text, text, text, 30, 0, 0);
    const QList<CountDownItem> stored = records::reload(flushed());
    QCOMPARE(stored.size(), 1);
    QCOMPARE(records::fields(stored.first()), records::fields(item));
}

void TestCountDownManager::firstRunFlagIsCleared()
{
    // The Settings object is shared process-wide through ObjectPool, so this test changes state
    // that outlives it.
    const QSharedPointer<Settings> settings = ObjectPool::instance()->settings();
    settings->setIsFirstRun(true);
    // Constructing the manager is enough to clear the first-run flag; no call on it is needed.
    makeManager();
    QCOMPARE(settings->isFirstRun(), false);
}

void TestCountDownManager::hugeSizeIsBounded()
{
    // The declared size of 2000000000 far exceeds the single entry in the file, and the load
    // yields just that one item.
    writeEntry("uuid=a", 2000000000);
    QCOMPARE(makeManager()->getAll().size(), 1);
}

void TestCountDownManager::changesAreWrittenTogether()
{
    auto manager = makeManager();
    records::add(*manager, "first");
    // add only schedules the write. Running the event loop performs it and clears the pending
    // flag.
    QVERIFY(manager->hasPendingSave());
    QCoreApplication::processEvents();
    QVERIFY(!manager->hasPendingSave());
    const QByteArray before = records::readFile(m_path);
    QCOMPARE(records::reload(m_path).size(), 1);

    // A burst of changes, as at start when many countdowns have ended, is
    // one write after the burst, not one per change.
    for (int i = 0; i < 100; ++i)
        records::add(*manager, QStringLiteral("burst %1").arg(i));
    for (const CountDownItem& item : manager->getAll())
        manager->setNoticed(item.uuid, true);
    // The 100 adds and 101 setNoticed calls have not touched the file until the event loop runs.
    // After that, one write holds all 101 items.
    QCOMPARE(records::readFile(m_path), before);
    QCoreApplication::processEvents();
    const QList<CountDownItem> stored = records::reload(m_path);
    QCOMPARE(stored.size(), 101);
    QVERIFY(
        std::all_of(stored.cbegin(), stored.cend(), [](const CountDownItem& item) { return item.noticed; }));

    // What is pending when the store goes away is written.
    manager->deleteItem(stored.first().uuid);
    // Destroying the manager writes the pending deletion, leaving 100 items on disk.
    manager.reset();
    QCOMPARE(records::reload(m_path).size(), 100);
}

void TestCountDownManager::fullDiskIsToldAndNothingLost()
{
    auto manager = makeManager();
    records::add(*manager, "small");
    manager->flush();
    const QByteArray before = records::readFile(m_path);
    // The spies watch the store the manager exposes, which emits saveFailed and saveWorksAgain.
    QSignalSpy failed(manager->iniStore(), &SafeIniStore::saveFailed);
    QSignalSpy worksAgain(manager->iniStore(), &SafeIniStore::saveWorksAgain);
    {
        // The new file would outgrow the limit: its write fails halfway.
        FileSizeLimit limit(rlim_t(before.size() + 512));
        for (const QString name : { "big one", "big two" }) {
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("cannot write .*kept in memory only"));
            // Each name adds 10000 characters, well past the 512 bytes of room. The warning is
            // declared as expected so it does not fail the test, and the earlier file must stay
            // byte for byte as it was.
            records::add(*manager, name + QString(10000, QChar(0x5012)));
            QCoreApplication::processEvents();
            QCOMPARE(records::readFile(m_path), before);
        }
    }
    QCOMPARE(failed.size(), 1); // once per streak, not per change
    // The failed writes lose nothing in memory: all three items remain and the save stays pending.
    QCOMPARE(manager->getAll().size(), 3);
    QVERIFY(manager->hasPendingSave());

    // Quitting with room again writes everything that was kept in memory.
    manager.reset();
    // The limit ended with its scope, so the write at destruction succeeds, reports one recovery,
    // and stores all three items.
    QCOMPARE(worksAgain.size(), 1);
    QCOMPARE(records::reload(m_path).size(), 3);
}

void TestCountDownManager::damagedFileIsKeptAside_data()
{
    // "CUT x" stands for the whole file truncated just before the first occurrence of x, and "SIZE
    // n" for the whole file with size=3 replaced by n. "HOSTILE" is expanded in
    // damagedFileIsKeptAside.
    QTest::addColumn<QByteArray>("content"); // "WHOLE" is replaced by a whole file of three records
    // Entries are saved newest first: Charlie as 1, Bravo as 2, Alpha as 3. For example, "cut
    // inside a line" ends the file at "3\name=Al", and "cut inside an entry" leaves entry 2
    // without its name.
    QTest::addColumn<QStringList>("names"); // what is shown, newest first
    // Read on a worker thread (as at the program's start) or by the manager itself.
    QTest::addColumn<bool>("background");

    const QStringList all { "Charlie", "Bravo", "Alpha" };
    QByteArray noise(4096, '\0');
    // A fixed seed keeps the random bytes, and so the test, the same on every run.
    QRandomGenerator random(7);
    for (char& byte : noise)
        byte = char(random.bounded(256));
    const QList<std::tuple<const char*, QByteArray, QStringList>> files {
        { "cut after the first entry", "CUT 2\\", { "Charlie" } },
        { "cut inside an entry", "CUT 2\\name", { "Charlie", "" } },
        { "cut inside a line", "CUT pha", { "Charlie", "Bravo", "Al" } },
        { "cut before the size line", "CUT size", all },
        { "negative size", "SIZE -1", all },
        { "size far above the entries", "SIZE 10000", all },
        { "size below the entries", "SIZE 2", all },
        { "hostile value", "HOSTILE", all },
        { "broken section header", "[CountDowns\n1\\uuid=a\n1\\name=keep me\nsize=1\n", { "keep me" } },
        { "random bytes", noise, {} },
        { "keys but no records", "[General]\nname=Alpha\n", {} },
    };
    // Every file case runs twice, read by the manager itself and read in the background. This
    // gives 22 rows.
    for (const bool background : { false, true }) {
        for (const auto& [name, content, names] : files) {
            QTest::addRow("%s%s", name, background ? ", read in the background" : "")
                << content << names << background;
        }
    }
}

void TestCountDownManager::damagedFileIsKeptAside()
{
    QFETCH(QByteArray, content);
    QFETCH(QStringList, names);
    QFETCH(bool, background);
    {
        // The writer is destroyed at the end of this block, and its pending save is written then.
        auto writer = makeManager();
        for (const QString name : { "Alpha", "Bravo", "Charlie" })
            records::add(*writer, name);
    }
    const QByteArray whole = records::readFile(flushed());
    QVERIFY(QFile::remove(m_path));
    // Expands the placeholders. For "CUT pha", left(indexOf("pha")) keeps everything up to
    // "3\name=Al".
    if (content.startsWith("CUT "))
        content = whole.left(whole.indexOf(content.mid(4)));
    else if (content.startsWith("SIZE "))
        content = QByteArray(whole).replace("size=3", "size=" + content.mid(5));
    else if (content == "HOSTILE")
        content = QByteArray(whole).replace(
            "2\\displayModes=0, 4", "2\\displayModes=@Variant(\\0\\0\\0\\xb\\x7f\\xff\\xff\\xff)");
    // Guards against a placeholder that matched nothing and left the file whole, which would test
    // no damage at all.
    QVERIFY(content != whole);
    QVERIFY(records::writeFile(m_path, content));

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("cannot be read; moved it to"));
    auto manager = background ? makeManager(CountDownManager::readInBackground(m_path)) : makeManager();
    QStringList shown;
    for (const CountDownItem& item : manager->getAll())
        shown << item.name;
    QCOMPARE(shown, names);
    QSet<QString> uuids;
    for (const CountDownItem& item : manager->getAll())
        uuids.insert(item.uuid);
    // Every loaded item must end up with a uuid, and all of them must differ. An entry cut before
    // its uuid still needs one.
    QVERIFY(!uuids.contains(QString()));
    QCOMPARE(uuids.size(), names.size());

    // The damaged file is moved aside once. Its name is records.ini.broken- followed by eight
    // digits, a dash and six digits, and it holds the damaged bytes unchanged.
    const QStringList aside = QDir(m_dir->path()).entryList({ "records.ini.broken-*" });
    QCOMPARE(aside.size(), 1);
    QVERIFY2(QRegularExpression("^records\\.ini\\.broken-\\d{8}-\\d{6}$").match(aside.first()).hasMatch(),
        qPrintable(aside.first()));
    QCOMPARE(manager->iniStore()->keptAsidePath(), m_dir->filePath(aside.first()));
    QCOMPARE(records::readFile(m_dir->filePath(aside.first())), content);

    // Saves made after the recovery go to records.ini and leave the file kept aside untouched.
    records::add(*manager, "new");
    QCOMPARE(records::readFile(m_dir->filePath(aside.first())), content);
    QCOMPARE(records::reload(flushed()).size(), names.size() + 1);
}

void TestCountDownManager::duplicateUuidsAreMadeUnique_data()
{
    QTest::addColumn<bool>("background");
    QTest::newRow("read by the manager") << false;
    QTest::newRow("read in the background") << true;
}

// Entries 1 and 2 share the uuid "a". Entry 2 gets a new, non-empty uuid distinct from every
// other, the order is kept, and nothing is moved aside, since this is repaired rather than treated
// as damage.
void TestCountDownManager::duplicateUuidsAreMadeUnique()
{
    QFETCH(bool, background);
    QVERIFY(records::writeFile(m_path,
        "[CountDowns]\n1\\name=first\n1\\uuid=a\n2\\name=second\n2\\uuid=a\n3\\name=third\n3\\uuid=b\nsize="
        "3\n"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("gets a new one"));
    auto manager = background ? makeManager(CountDownManager::readInBackground(m_path)) : makeManager();
    const QList<CountDownItem> items = manager->getAll();
    QCOMPARE(items.size(), 3);
    QCOMPARE(items.at(0).uuid, QStringLiteral("a"));
    QVERIFY(items.at(1).uuid != "a" && items.at(1).uuid != "b" && !items.at(1).uuid.isEmpty());
    QCOMPARE(items.at(2).uuid, QStringLiteral("b"));
    QVERIFY(QDir(m_dir->path()).entryList({ "records.ini.broken-*" }).isEmpty());

    // Deleting by the new uuid removes only "second", which shows the manager uses the new uuid
    // consistently.
    manager->deleteItem(items.at(1).uuid);
    QStringList left;
    for (const CountDownItem& item : records::reload(flushed()))
        left << item.name + " " + item.uuid;
    QCOMPARE(left, (QStringList { "first a", "third b" }));
}

void TestCountDownManager::emptyFileIsAnEmptyList_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("no bytes") << QByteArray();
    QTest::newRow("blank lines") << QByteArray("\n\n");
    QTest::newRow("array of size 0") << QByteArray("[CountDowns]\nsize=0\n");
}

// An empty file, blank lines or an array of size 0 all load as an empty list. Nothing is moved
// aside, and the file is left byte for byte as it was, so loading does not rewrite it.
void TestCountDownManager::emptyFileIsAnEmptyList()
{
    QFETCH(QByteArray, content);
    QVERIFY(records::writeFile(m_path, content));
    auto manager = makeManager();
    QVERIFY(manager->getAll().isEmpty());
    QVERIFY(manager->iniStore()->keptAsidePath().isEmpty());
    QCOMPARE(records::readFile(m_path), content);
}

namespace {
// Global because qInstallMessageHandler takes a plain function pointer, which cannot capture
// state. Only info and debug messages are kept, each prefixed with its logging category.
QStringList g_messages;
void keepMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtInfoMsg || type == QtDebugMsg)
        g_messages << QString::fromLatin1(context.category) + QLatin1Char(' ') + message;
}
} // namespace

void TestCountDownManager::loadLogsOneSummaryLine()
{
    {
        auto writer = makeManager();
        for (const QString name : { "Alpha", "Bravo", "Charlie" })
            records::add(*writer, name);
        // The newest item, first in getAll, is hidden, so the next load finds 3 countdowns with 2
        // shown.
        writer->showItem(writer->getAll().first().uuid, false);
    }
    g_messages.clear();
    const QtMessageHandler previous = qInstallMessageHandler(keepMessage);
    makeManager();
    const QStringList quiet = g_messages;
    // The per-record lines are there for whoever turns them on.
    QLoggingCategory::setFilterRules(QStringLiteral("countdown.records.debug=true"));
    g_messages.clear();
    makeManager();
    const QStringList detailed = g_messages;
    // The filter rules and the message handler are restored before any comparison. A failing
    // QCOMPARE returns from the test and would otherwise leave them changed for later tests.
    QLoggingCategory::setFilterRules(QString());
    qInstallMessageHandler(previous);

    const QString summary = QStringLiteral("countdown CountDownManager: 3 countdowns loaded, 2 shown");
    // With default filtering, loading logs only the one summary line. With countdown.records debug
    // enabled, it adds two lines per record, three font-size lines and three true/false lines for
    // the three records.
    QCOMPARE(quiet, QStringList { summary });
    QCOMPARE(detailed.count(summary), 1);
    QCOMPARE(detailed.filter(QRegularExpression("^countdown.records font size: \\d+$")).size(), 3);
    QCOMPARE(
        detailed.filter(QRegularExpression("^countdown.records CountDownManager: (true|false)$")).size(), 3);
}

// QTEST_MAIN supplies main() and runs every private slot. The moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestCountDownManager)
#include "tst_countdownmanager.moc"

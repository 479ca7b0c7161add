// The pomodoro store: the file as other programs and older versions write
// and read it, the defaults of missing keys, every operation with its notice
// after the write, and what a bad file or a failed write leaves behind.
#include "../filesizelimit.h"
#include "pomodorofixture.h"
#include "pomodoromanager.h"
#include "safeinistore.h"

#include <QDir>
#include <QMetaProperty>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <memory>
#include <sys/resource.h>

namespace {
// Two records written the way the file has always been written: every key of
// the first, only a uuid and a name for the second.
const QByteArray kFixture = R"([Pomodoros]
1\uuid=p-1
1\name=晨读
1\description=每天早上
1\createDate=2025/03/01 08:00:00
1\winPos=@Point(120 80)
1\winSize=@Size(320 210)
1\bgColor=#336699
1\bgOpacity=12.5
1\fontFamily=Noto Sans
1\fontColor=#FFFFFF
1\fontSize=20
1\winIndex=1
1\winShow=false
1\executionType=1
1\cycleType=2
1\cycleTime=07:30:00
1\cycleDay=31
1\cycleWeekDay=4
1\cycleMonth=11
1\fixedDateTime=2025/05/01 10:00:00
1\autoStartNext=false
1\currentTaskIndex=2
1\countdownAsc=true
1\showPopup=true
1\playSound=true
1\advanceMinutes=5
1\autoShrinkEnabled=true
1\taskCount=3
1\taskUuid_0=t-0
1\taskName_0=读书
1\taskDuration_0=25
1\taskDescription_0=第一章
1\taskUuid_1=t-1
1\taskName_1=休息
1\taskDuration_1=5
1\taskDescription_1=
1\taskUuid_2=t-2
1\taskName_2=复习
1\taskDuration_2=1500
1\taskDescription_2="a, b"
2\uuid=p-2
2\name=second
size=2
)";

// Every stored field of a record by key name, the tasks as "task<i>.<field>".
QVariantMap fields(const PomodoroItem& item)
{
    // Reads each property PomodoroItem declares itself through its meta-object, so a field added
    // as a property joins every comparison built on this map without changes to the tests.
    QVariantMap map;
    const QMetaObject& meta = PomodoroItem::staticMetaObject;
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
        const QMetaProperty property = meta.property(i);
        // The task list is left out here and flattened below, so a mismatch names the task and its
        // field, for example "task1.name".
        if (QLatin1String(property.name()) != QLatin1String("tasks"))
            map.insert(QString::fromLatin1(property.name()), property.readOnGadget(&item));
    }
    // The count goes under the file's key name, taskCount, so loadDefaults rows can check it like
    // any other key.
    map.insert(QStringLiteral("taskCount"), item.tasks.size());
    for (int i = 0; i < item.tasks.size(); ++i) {
        const PomodoroTask& task = item.tasks.at(i);
        const QString prefix = QStringLiteral("task%1.").arg(i);
        map.insert(prefix + "uuid", task.uuid);
        map.insert(prefix + "name", task.name);
        map.insert(prefix + "desc", task.desc);
        map.insert(prefix + "durations", task.durations);
    }
    return map;
}

// Every notice of a store, in emission order, as "signal uuid [index|show]".
class NoticeLog : public QObject
{
public:
    // Records every notice of manager as text, so tests can compare the whole sequence at once.
    explicit NoticeLog(PomodoroManager* manager)
    {
        // one and two build a slot that logs the label with the uuid, and for two-argument notices
        // with the number too; the labels are string literals, so the captured pointer stays
        // valid.
        const auto one = [this](const char* name) {
            return [this, name](const QString& uuid) { entries << QStringLiteral("%1 %2").arg(name, uuid); };
        };
        const auto two = [this](const char* name) {
            return [this, name](const QString& uuid, int value) {
                entries << QStringLiteral("%1 %2 %3").arg(name, uuid).arg(value);
            };
        };
        connect(manager, &PomodoroManager::noticeNewItem, this, one("new"));
        connect(manager, &PomodoroManager::noticeDeleteItem, this, one("delete"));
        connect(manager, &PomodoroManager::noticeUpdateItem, this, one("update"));
        connect(manager, &PomodoroManager::noticeShowItem, this, one("show"));
        connect(manager, &PomodoroManager::noticePomodoroStarted, this, one("started"));
        connect(manager, &PomodoroManager::noticePomodoroPaused, this, one("paused"));
        connect(manager, &PomodoroManager::noticePomodoroResumed, this, one("resumed"));
        connect(manager, &PomodoroManager::noticePomodoroStopped, this, one("stopped"));
        connect(manager, &PomodoroManager::noticePomodoroCompleted, this, one("completed"));
        connect(manager, &PomodoroManager::noticeSessionCompleted, this, one("session"));
        connect(manager, &PomodoroManager::noticeTaskCompleted, this, two("taskCompleted"));
        connect(manager, &PomodoroManager::noticeAddTask, this, two("addTask"));
        connect(manager, &PomodoroManager::noticeDeleteTask, this, two("deleteTask"));
        connect(manager, &PomodoroManager::noticeUpdateTask, this, two("updateTask"));
        // The show flag of noticeUiShowItem arrives through the int parameter and is logged as 1
        // or 0.
        connect(manager, &PomodoroManager::noticeUiShowItem, this, two("uiShow"));
    }
    // The log in emission order, with entries such as "addTask <uuid> 0".
    QStringList entries;
};

} // namespace

// Tests PomodoroManager against its ini file directly: loading, saving, defaults of missing keys,
// notices and how failures are handled.
class TestPomodoroManager : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test, so each starts with no file in a fresh temporary directory and the
    // clock at the same fixed time.
    void init();

    void fixtureLoads();
    void storedKeysReadThePlainWay();
    void loadDefaults_data();
    void loadDefaults();
    void hugeArraySizeIsBounded();
    void missingOrRepeatedIdentitiesAreRenewed();
    void textRoundTrips_data();
    void textRoundTrips();
    void fiveHundredTasksRoundTrip();

    void addFillsTheRecord();
    void everyNoticeFollowsTheWrite();
    void taskNoticesCarryTheirIndex();
    void updateKeepsWindowTasksAndDescription();
    void unknownIdentitiesChangeNothing();
    void runSlotsChangeNothing();
    void pointersAreTheStoredRecords();
    void destructorSaves();

    void unparsableFileIsKeptAside();
    void failedWriteKeepsOldFileAndChange();

private:
    // Builds a store on m_path with the test clock, so creation times are predictable.
    std::unique_ptr<PomodoroManager> makeManager();
    // Writes a file with a single entry from '|' separated key lines, for tests that need just one
    // record.
    void writeEntry(const QString& entryLines, int size = 1);

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_path;
    // The time the test clock reports.
    QDateTime m_now;
};

void TestPomodoroManager::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_path = m_dir->filePath(QStringLiteral("pomodoros.ini"));
    m_now = QDateTime(QDate(2025, 3, 3), QTime(10, 0));
}

std::unique_ptr<PomodoroManager> TestPomodoroManager::makeManager()
{
    auto manager = std::make_unique<PomodoroManager>(m_path);
    // The lambda reads m_now on each call, not once here, so a later change to m_now would show.
    manager->setClock([this] { return m_now; });
    return manager;
}

void TestPomodoroManager::writeEntry(const QString& entryLines, int size)
{
    QByteArray text = "[Pomodoros]\n";
    for (const QString& line : entryLines.split(QLatin1Char('|'), Qt::SkipEmptyParts))
        text += "1\\" + line.toUtf8() + '\n';
    text += "size=" + QByteArray::number(size) + '\n';
    QVERIFY(pomodoros::writeFile(m_path, text));
}

// Reads the two-record fixture and checks every field of the full record and of the nearly empty
// one.
void TestPomodoroManager::fixtureLoads()
{
    QVERIFY(pomodoros::writeFile(m_path, kFixture));
    auto manager = makeManager();
    const QList<PomodoroItem*> items = manager->getAllItems();
    QCOMPARE(items.size(), 2);

    const PomodoroItem& first = *items.at(0);
    QCOMPARE(first.uuid, QStringLiteral("p-1"));
    QCOMPARE(first.name, QStringLiteral("晨读"));
    QCOMPARE(first.description, QStringLiteral("每天早上"));
    QCOMPARE(first.createDate, QStringLiteral("2025/03/01 08:00:00"));
    QCOMPARE(first.winPos, QPoint(120, 80));
    QCOMPARE(first.winSize, QSize(320, 210));
    QCOMPARE(first.bgColor, QStringLiteral("#336699"));
    QCOMPARE(first.bgOpacity, 12.5);
    QCOMPARE(first.fontFamily, QStringLiteral("Noto Sans"));
    QCOMPARE(first.fontColor, QStringLiteral("#FFFFFF"));
    QCOMPARE(first.fontSize, 20);
    QCOMPARE(first.winIndex, 1);
    QCOMPARE(first.winShow, false);
    QCOMPARE(first.executionType, 1);
    QCOMPARE(first.cycleType, 2);
    QCOMPARE(first.cycleTime, QStringLiteral("07:30:00"));
    QCOMPARE(first.cycleDay, 31);
    QCOMPARE(first.cycleWeekDay, 4);
    QCOMPARE(first.cycleMonth, 11);
    QCOMPARE(first.fixedDateTime, QStringLiteral("2025/05/01 10:00:00"));
    QCOMPARE(first.autoStartNext, false);
    QCOMPARE(first.currentTaskIndex, 0); // stored 2, never read
    QCOMPARE(first.countdownAsc, true);
    QCOMPARE(first.showPopup, true);
    QCOMPARE(first.playSound, true);
    QCOMPARE(first.advanceMinutes, 5);
    QCOMPARE(first.autoShrinkEnabled, true);
    QCOMPARE(first.tasks.size(), 3);
    // Brace order is uuid, name, description, duration; the quoted description loads without its
    // quotes.
    QCOMPARE(first.tasks.at(0), (PomodoroTask { "t-0", "读书", "第一章", 25 }));
    QCOMPARE(first.tasks.at(1), (PomodoroTask { "t-1", "休息", "", 5 }));
    QCOMPARE(first.tasks.at(2), (PomodoroTask { "t-2", "复习", "a, b", 1500 }));
    // Fields the file does not hold start in their initial state: no cycles, no start time and a
    // stopped timer.
    QCOMPARE(first.cycleCount, 0);
    QVERIFY(!first.startDateTime.isValid());
    QVERIFY(first.timer.isStopped());

    const PomodoroItem& second = *items.at(1);
    QCOMPARE(second.uuid, QStringLiteral("p-2"));
    QCOMPARE(second.name, QStringLiteral("second"));
    QVERIFY(second.tasks.isEmpty());

    // Written back, the fixture reads the same.
    QVERIFY(manager->save());
    const QList<PomodoroItem> reloaded = pomodoros::reload(m_path);
    QCOMPARE(reloaded.size(), 2);
    // The whole records, through fields(), must survive a save and a reload.
    QCOMPARE(fields(reloaded.at(0)), fields(first));
    QCOMPARE(fields(reloaded.at(1)), fields(second));
}

// The written file must stay readable with plain QSettings, using the same keys and value
// notation.
void TestPomodoroManager::storedKeysReadThePlainWay()
{
    auto manager = makeManager();
    const QString uuid = manager
                             ->addItem("reading", 2, 3, "07:30:00", 29, 6, 1, "2025/05/01 10:00:00", false,
                                 true, true, 3, "Serif", "#123456", 40.5, 18, "#654321", 2)
                             .uuid;
    const QString task0 = manager->addTask(uuid, "read", 30, "chapter").uuid;
    const QString task1 = manager->addTask(uuid, "rest", 5, "").uuid;
    PomodoroItem* item = manager->findItem(uuid);
    // Fields addItem does not take are set on the stored record so their keys can be checked as
    // well.
    item->currentTaskIndex = 1;
    item->countdownAsc = true;
    item->winPos = QPoint(-20, 45);
    QVERIFY(manager->save());

    // Other programs read the file with QSettings alone.
    QTemporaryDir dir;
    const QString copy = dir.filePath("plain.ini");
    // QSettings reads a copy, so it shares no file with the manager.
    QVERIFY(QFile::copy(m_path, copy));
    QSettings settings(copy, QSettings::IniFormat);
    // beginReadArray returns the stored size, 1 here.
    QCOMPARE(settings.beginReadArray("Pomodoros"), 1);
    settings.setArrayIndex(0);
    const QVariantMap expected {
        { "uuid", uuid },
        { "name", "reading" },
        { "description", "" },
        { "createDate", "2025/03/03 10:00:00" },
        { "winPos", QPoint(-20, 45) },
        { "winSize", QSize(300, 200) },
        { "bgColor", "#123456" },
        { "bgOpacity", "40.5" },
        { "fontFamily", "Serif" },
        { "fontColor", "#654321" },
        { "fontSize", "18" },
        { "winIndex", "2" },
        { "winShow", "true" },
        { "executionType", "2" },
        { "cycleType", "3" },
        { "cycleTime", "07:30:00" },
        { "cycleDay", "29" },
        { "cycleWeekDay", "6" },
        { "cycleMonth", "1" },
        { "fixedDateTime", "2025/05/01 10:00:00" },
        { "autoStartNext", "false" },
        { "currentTaskIndex", "1" },
        { "countdownAsc", "true" },
        { "showPopup", "true" },
        { "playSound", "true" },
        { "advanceMinutes", "3" },
        { "autoShrinkEnabled", "false" },
        { "taskCount", "2" },
        { "taskUuid_0", task0 },
        { "taskName_0", "read" },
        { "taskDuration_0", "30" },
        { "taskDescription_0", "chapter" },
        { "taskUuid_1", task1 },
        { "taskName_1", "rest" },
        { "taskDuration_1", "5" },
        { "taskDescription_1", "" },
    };
    // Equal key counts mean nothing was written beyond these keys, and each one is checked below.
    QCOMPARE(settings.childKeys().size(), expected.size());
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        const QVariant value = settings.value(it.key());
        // An ini value without a type marker reads back from QSettings as a string, so plain
        // values are compared as text; the point and the size come back typed from their @Point
        // and @Size notation.
        if (it.value().type() == QVariant::String)
            QCOMPARE(value.toString(), it.value().toString());
        else
            QCOMPARE(value, it.value());
    }
    settings.endArray();
}

// Each row writes one entry and checks one field of the loaded record by its fields() key: absent
// keys, value notations, bad numbers and task counts.
void TestPomodoroManager::loadDefaults_data()
{
    QTest::addColumn<QString>("entry"); // keys of entry 1, separated by '|'
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariant>("expected");

    // showPopup is set here, so the row shows that playSound does not follow it.
    QTest::newRow("absent playSound is false") << "uuid=a|showPopup=true"
                                               << "playSound" << QVariant(false);
    QTest::newRow("absent showPopup is false") << "uuid=a"
                                               << "showPopup" << QVariant(false);
    QTest::newRow("absent autoShrinkEnabled is false") << "uuid=a"
                                                       << "autoShrinkEnabled" << QVariant(false);
    QTest::newRow("absent advanceMinutes is 0") << "uuid=a"
                                                << "advanceMinutes" << QVariant(0);
    QTest::newRow("absent winShow is false") << "uuid=a"
                                             << "winShow" << QVariant(false);
    QTest::newRow("absent autoStartNext is false") << "uuid=a"
                                                   << "autoStartNext" << QVariant(false);
    QTest::newRow("absent cycleDay is 0") << "uuid=a"
                                          << "cycleDay" << QVariant(0);
    QTest::newRow("absent cycleWeekDay is 0") << "uuid=a"
                                              << "cycleWeekDay" << QVariant(0);
    QTest::newRow("absent cycleMonth is 0") << "uuid=a"
                                            << "cycleMonth" << QVariant(0);
    QTest::newRow("absent bgOpacity is 0") << "uuid=a"
                                           << "bgOpacity" << QVariant(0.0);
    QTest::newRow("absent fontSize is 0") << "uuid=a"
                                          << "fontSize" << QVariant(0);
    QTest::newRow("absent fontFamily is empty") << "uuid=a"
                                                << "fontFamily" << QVariant(QString());
    QTest::newRow("absent cycleTime is empty") << "uuid=a"
                                               << "cycleTime" << QVariant(QString());
    QTest::newRow("absent createDate is empty") << "uuid=a"
                                                << "createDate" << QVariant(QString());
    QTest::newRow("absent winSize is invalid") << "uuid=a"
                                               << "winSize" << QVariant(QSize());
    QTest::newRow("absent winPos is the origin") << "uuid=a"
                                                 << "winPos" << QVariant(QPoint());
    // Task keys without a taskCount are not read.
    QTest::newRow("absent taskCount: no tasks") << "uuid=a|taskUuid_0=t|taskName_0=x"
                                                << "taskCount" << QVariant(0);
    // taskCount=2 with keys for task 0 only: task 1 still exists, with duration 25 and an empty
    // name.
    QTest::newRow("task without keys: default length") << "uuid=a|taskCount=2|taskName_0=x"
                                                       << "task1.durations" << QVariant(25);
    QTest::newRow("task without keys: empty name") << "uuid=a|taskCount=2|taskName_0=x"
                                                   << "task1.name" << QVariant(QString());
    QTest::newRow("currentTaskIndex is not read") << "uuid=a|currentTaskIndex=2|taskCount=3"
                                                  << "currentTaskIndex" << QVariant(0);
    QTest::newRow("point notation") << "winPos=@Point(30 -40)"
                                    << "winPos" << QVariant(QPoint(30, -40));
    QTest::newRow("size notation") << "winSize=@Size(200 100)"
                                   << "winSize" << QVariant(QSize(200, 100));
    // Unquoted, QSettings would read this as a list of two strings; the store keeps the text as
    // written.
    QTest::newRow("unquoted commas keep the text") << "name=a, b"
                                                   << "name" << QVariant(QString("a, b"));
    // A value that is no number loads as 0.
    QTest::newRow("garbage int is 0") << "fontSize=big"
                                      << "fontSize" << QVariant(0);
    // Ranges are not checked on load: out-of-range cycle and duration values load as written.
    QTest::newRow("negative cycleDay loads as stored") << "cycleDay=-5"
                                                       << "cycleDay" << QVariant(-5);
    QTest::newRow("huge cycleMonth loads as stored") << "cycleMonth=99999"
                                                     << "cycleMonth" << QVariant(99999);
    QTest::newRow("negative length loads as stored") << "taskCount=1|taskDuration_0=-3"
                                                     << "task0.durations" << QVariant(-3);
    QTest::newRow("zero length loads as stored") << "taskCount=1|taskDuration_0=0"
                                                 << "task0.durations" << QVariant(0);
    // A negative count gives no tasks, even with a task name present.
    QTest::newRow("negative taskCount: no tasks") << "taskCount=-4|taskName_0=x"
                                                  << "taskCount" << QVariant(0);
    // The count is cut back to the last task key present: taskName_2 gives three tasks, not two
    // billion.
    QTest::newRow("huge taskCount: up to the last task present") << "taskCount=2000000000|taskName_2=c"
                                                                 << "taskCount" << QVariant(3);
    QTest::newRow("huge taskCount keeps the last task") << "taskCount=2000000000|taskName_2=c"
                                                        << "task2.name" << QVariant(QString("c"));
    QTest::newRow("hand-edited UTF-8 task name") << QStringLiteral("taskCount=1|taskName_0=晨读")
                                                 << "task0.name" << QVariant(QStringLiteral("晨读"));
    // Text the one-pass reader leaves to QSettings reads the same.
    QTest::newRow("after a comment") << "name=kept ; a note|fontSize=30"
                                     << "name" << QVariant(QString("kept"));
    // A percent-escaped key still names fontSize, as QSettings reads it; the next row shows the
    // same for task keys.
    QTest::newRow("escaped key") << "font%53ize=30"
                                 << "fontSize" << QVariant(30);
    QTest::newRow("escaped task key") << "taskCount=1|task%4Eame_0=x"
                                      << "task0.name" << QVariant(QString("x"));
}

// Runs one loadDefaults row against a single-entry file.
void TestPomodoroManager::loadDefaults()
{
    QFETCH(QString, entry);
    QFETCH(QString, field);
    QFETCH(QVariant, expected);
    writeEntry(entry);
    auto manager = makeManager();
    QCOMPARE(manager->getAllItems().size(), 1);
    const QVariantMap values = fields(*manager->getAllItems().first());
    // Catches a misspelt field in the table, which would otherwise compare an invalid QVariant.
    QVERIFY2(values.contains(field), qPrintable(field));
    QCOMPARE(values.value(field), expected);
}

// The size key claims two billion entries but only two exist, and only those two load.
void TestPomodoroManager::hugeArraySizeIsBounded()
{
    QVERIFY(pomodoros::writeFile(m_path, "[Pomodoros]\n1\\uuid=a\n2\\uuid=b\nsize=2000000000\n"));
    auto manager = makeManager();
    QCOMPARE(manager->getAllItems().size(), 2);
}

// A record without a uuid and a record repeating an earlier uuid both get new identities, as does
// a repeated task uuid within a record; the first holder of an identity keeps it.
void TestPomodoroManager::missingOrRepeatedIdentitiesAreRenewed()
{
    QVERIFY(pomodoros::writeFile(m_path,
        "[Pomodoros]\n1\\name=no uuid\n2\\uuid=same\n2\\taskCount=2\n2\\taskUuid_0=t\n2\\taskUuid_1=t\n"
        "3\\uuid=same\nsize=3\n"));
    auto manager = makeManager();
    const QList<PomodoroItem*> items = manager->getAllItems();
    QCOMPARE(items.size(), 3);
    QVERIFY(!items.at(0)->uuid.isEmpty());
    QCOMPARE(items.at(1)->uuid, QStringLiteral("same"));
    QVERIFY(items.at(2)->uuid != QStringLiteral("same"));
    QCOMPARE(items.at(1)->tasks.at(0).uuid, QStringLiteral("t"));
    QVERIFY(items.at(1)->tasks.at(1).uuid != QStringLiteral("t"));
    QVERIFY(!items.at(1)->tasks.at(1).uuid.isEmpty());

    // Each one is now reachable, and an empty identity reaches none.
    QCOMPARE(manager->findItem(items.at(0)->uuid), items.at(0));
    QCOMPARE(manager->findItem(items.at(2)->uuid), items.at(2));
    QCOMPARE(manager->findItem(QString()), nullptr);
}

// Texts with meaning in ini syntax or in QSettings value notation; each must come back unchanged.
void TestPomodoroManager::textRoundTrips_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("equals sign") << "a=b";
    QTest::newRow("semicolon") << "a;b";
    QTest::newRow("bracket") << "[Pomodoros]";
    QTest::newRow("quotes") << "\"q\" 'q'";
    QTest::newRow("line breaks") << "a\nb\r\nc";
    QTest::newRow("emoji and Chinese") << "🍅 番茄钟";
    QTest::newRow("commas") << "a, b,c";
    QTest::newRow("backslashes") << "C:\\dir\\";
    QTest::newRow("outer spaces") << "  x  ";
    QTest::newRow("hash") << "#1";
    // Looks like QSettings' point notation but must stay plain text.
    QTest::newRow("variant look-alike") << "@Point(1 2)";
    QTest::newRow("empty") << "";
}

void TestPomodoroManager::textRoundTrips()
{
    QFETCH(QString, text);
    auto manager = makeManager();
    // The same text goes into the name, the description, the task name and the task description.
    const QString uuid = pomodoros::add(*manager, text).uuid;
    manager->addTask(uuid, text, 25, text);
    // addItem takes no description, so it is set on the stored record before the save.
    manager->findItem(uuid)->description = text;
    QVERIFY(manager->save());

    const QList<PomodoroItem> reloaded = pomodoros::reload(m_path);
    QCOMPARE(reloaded.size(), 1);
    QCOMPARE(reloaded.first().name, text);
    QCOMPARE(reloaded.first().description, text);
    QCOMPARE(reloaded.first().tasks.value(0).name, text);
    QCOMPARE(reloaded.first().tasks.value(0).desc, text);
}

// 500 tasks with emoji and Chinese text are saved and read back in the same order.
void TestPomodoroManager::fiveHundredTasksRoundTrip()
{
    auto manager = makeManager();
    const QString uuid = pomodoros::add(*manager, "long").uuid;
    PomodoroItem* item = manager->findItem(uuid);
    for (int i = 0; i < 500; ++i)
        item->tasks.append({ QStringLiteral("t%1").arg(i), QStringLiteral("任务 %1 🍅").arg(i),
            QStringLiteral("第 %1 步").arg(i), i % 90 + 1 });
    QVERIFY(manager->save());
    const QList<PomodoroItem> reloaded = pomodoros::reload(m_path);
    QCOMPARE(reloaded.size(), 1);
    QCOMPARE(reloaded.first().tasks, item->tasks);
}

// addItem fills a new record from its arguments, saves it and announces it once.
void TestPomodoroManager::addFillsTheRecord()
{
    auto manager = makeManager();
    NoticeLog log(manager.get());
    // The debug line must match exactly, so changing addItem's log text breaks this test.
    QTest::ignoreMessage(QtDebugMsg,
        "PomodoroManager::addItem 名称: 晨读 \n执行方式: 2 \n周期类型: 3 \n周期时间: 06:00:00 \n固定时间: "
        "2025/04/01 08:00:00 \n自动开始下一 false");
    // Argument order: name, execution type, cycle type, cycle time, cycle day, week day, month,
    // fixed time, auto-start, popup, sound, advance minutes, font family, background colour,
    // opacity, font size, font colour, window index.
    const PomodoroItem item = manager->addItem("晨读", 2, 3, "06:00:00", 15, 4, 6, "2025/04/01 08:00:00",
        false, true, true, 10, "Serif", "#102030", 33.5, 22, "#302010", 1);
    QVERIFY(!item.uuid.isEmpty());
    QCOMPARE(log.entries, QStringList { "new " + item.uuid });

    // Built from a default PomodoroItem, so every field not set below, window size and visibility
    // included, must equal its default in the new record.
    PomodoroItem expected;
    expected.uuid = item.uuid;
    // The creation time comes from the test clock, in the file's slash format.
    expected.createDate = QStringLiteral("2025/03/03 10:00:00");
    expected.name = QStringLiteral("晨读");
    expected.executionType = 2;
    expected.cycleType = 3;
    expected.cycleTime = QStringLiteral("06:00:00");
    expected.cycleDay = 15;
    expected.cycleWeekDay = 4;
    expected.cycleMonth = 6;
    expected.fixedDateTime = QStringLiteral("2025/04/01 08:00:00");
    expected.autoStartNext = false;
    expected.showPopup = true;
    expected.playSound = true;
    expected.advanceMinutes = 10;
    expected.fontFamily = QStringLiteral("Serif");
    expected.bgColor = QStringLiteral("#102030");
    expected.bgOpacity = 33.5;
    expected.fontSize = 22;
    expected.fontColor = QStringLiteral("#302010");
    expected.winIndex = 1;
    QCOMPARE(fields(item), fields(expected));
    QCOMPARE(item.winSize, QSize(300, 200));
    QCOMPARE(item.winShow, true);
    // The new record is appended last.
    QCOMPARE(manager->getAllItems().constLast()->uuid, item.uuid);
    QCOMPARE(fields(pomodoros::reload(m_path).value(0)), fields(expected));
}

// Each handler reloads the file when its notice arrives, so what it finds proves the write came
// before the notice.
void TestPomodoroManager::everyNoticeFollowsTheWrite()
{
    auto manager = makeManager();
    QStringList seen; // what the file held when each notice arrived
    const auto stored = [this]() { return pomodoros::reload(m_path); };
    connect(manager.get(), &PomodoroManager::noticeNewItem, this, [&](const QString& uuid) {
        seen << QStringLiteral("new %1 %2").arg(stored().size()).arg(manager->getItem(uuid).name);
    });
    connect(manager.get(), &PomodoroManager::noticeUpdateItem, this,
        [&](const QString&) { seen << QStringLiteral("update %1").arg(stored().value(0).name); });
    connect(manager.get(), &PomodoroManager::noticeShowItem, this,
        [&](const QString&) { seen << QStringLiteral("show %1").arg(stored().value(0).winShow); });
    connect(manager.get(), &PomodoroManager::noticeAddTask, this, [&](const QString&, int) {
        seen << QStringLiteral("addTask %1").arg(stored().value(0).tasks.size());
    });
    connect(manager.get(), &PomodoroManager::noticeUpdateTask, this, [&](const QString&, int) {
        seen << QStringLiteral("updateTask %1").arg(stored().value(0).tasks.value(0).name);
    });
    connect(manager.get(), &PomodoroManager::noticeDeleteTask, this, [&](const QString&, int) {
        seen << QStringLiteral("deleteTask %1").arg(stored().value(0).tasks.size());
    });
    connect(manager.get(), &PomodoroManager::noticeDeleteItem, this,
        [&](const QString&) { seen << QStringLiteral("delete %1").arg(stored().size()); });
    NoticeLog log(manager.get());

    const QString uuid = pomodoros::add(*manager, "a").uuid;
    // Same argument order as addItem, with the uuid first.
    manager->updateItem(
        uuid, "b", 0, 0, "09:00:00", 1, 1, 1, "", true, false, false, 0, "", "#FFFFFF", 12, 14, "#000000", 0);
    manager->showItem(uuid, false);
    const QString task = manager->addTask(uuid, "t", 25, "").uuid;
    manager->updateTask(uuid, task, "u", 30, "d");
    // setWinPos saves without a notice, so it appears in neither list.
    manager->setWinPos(uuid, QPoint(3, 4));
    manager->deleteTask(uuid, task);
    manager->deleteItem(uuid);

    // For example "deleteTask 0": the file already held no tasks when that notice came.
    QCOMPARE(seen,
        QStringList(
            { "new 1 a", "update b", "show 0", "addTask 1", "updateTask u", "deleteTask 0", "delete 0" }));
    // Each task notice carries the task's index, 0 here.
    QCOMPARE(log.entries,
        QStringList({ "new " + uuid, "update " + uuid, "show " + uuid, "addTask " + uuid + " 0",
            "updateTask " + uuid + " 0", "deleteTask " + uuid + " 0", "delete " + uuid }));
}

// Task notices give the task's position in its record at the time of the change.
void TestPomodoroManager::taskNoticesCarryTheirIndex()
{
    auto manager = makeManager();
    const QString uuid = pomodoros::add(*manager, "a").uuid;
    QStringList tasks;
    for (const char* name : { "one", "two", "three" })
        tasks << manager->addTask(uuid, name, 25, "").uuid;

    QSignalSpy added(manager.get(), &PomodoroManager::noticeAddTask);
    QSignalSpy updated(manager.get(), &PomodoroManager::noticeUpdateTask);
    QSignalSpy deleted(manager.get(), &PomodoroManager::noticeDeleteTask);
    const PomodoroTask fourth = manager->addTask(uuid, "four", 10, "x");
    // Appended after three tasks, so the index is 3.
    QCOMPARE(added.takeFirst(), QVariantList({ uuid, 3 }));
    QCOMPARE(manager->getItem(uuid).tasks.value(3), fourth);

    QVERIFY(manager->updateTask(uuid, tasks.at(1), "TWO", 50, "y"));
    QCOMPARE(updated.takeFirst(), QVariantList({ uuid, 1 }));

    QVERIFY(manager->deleteTask(uuid, tasks.at(0)));
    // The index is the position the deleted task had; the tasks after it move up.
    QCOMPARE(deleted.takeFirst(), QVariantList({ uuid, 0 }));
    const QList<PomodoroTask> left = pomodoros::reload(m_path).value(0).tasks;
    QCOMPARE(left.size(), 3);
    QCOMPARE(left.at(0), (PomodoroTask { tasks.at(1), "TWO", "y", 50 }));
    QCOMPARE(left.at(1).uuid, tasks.at(2));
    QCOMPARE(left.at(2), fourth);
}

// updateItem changes exactly its 18 editable fields and keeps the rest: window geometry, tasks,
// description and run-time state.
void TestPomodoroManager::updateKeepsWindowTasksAndDescription()
{
    QVERIFY(pomodoros::writeFile(m_path, kFixture));
    auto manager = makeManager();
    PomodoroItem* item = manager->findItem("p-1");
    // A run-time value set before the update, to check that the record in memory keeps it.
    item->cycleCount = 4;
    const PomodoroItem before = *item;
    manager->updateItem("p-1", "new", 0, 1, "10:00:00", 2, 3, 4, "", true, false, false, 7, "Mono", "#ABCDEF",
        60, 30, "#FEDCBA", 2);

    QVariantMap expected = fields(before);
    const QVariantMap edited { { "name", "new" }, { "executionType", 0 }, { "cycleType", 1 },
        { "cycleTime", "10:00:00" }, { "cycleDay", 2 }, { "cycleWeekDay", 3 }, { "cycleMonth", 4 },
        { "fixedDateTime", "" }, { "autoStartNext", true }, { "showPopup", false }, { "playSound", false },
        { "advanceMinutes", 7 }, { "fontFamily", "Mono" }, { "bgColor", "#ABCDEF" }, { "bgOpacity", 60.0 },
        { "fontSize", 30 }, { "fontColor", "#FEDCBA" }, { "winIndex", 2 } };
    // Guards the table against a missed argument: 18 values, one for each argument after the uuid.
    QCOMPARE(edited.size(), 18);
    for (auto it = edited.cbegin(); it != edited.cend(); ++it)
        expected[it.key()] = it.value();
    QCOMPARE(fields(*item), expected);
    QCOMPARE(item->cycleCount, 4);
    QCOMPARE(fields(pomodoros::reload(m_path).value(0)), expected);
}

// Unknown and empty uuids must change no record, emit no notice and leave the file's bytes as they
// were.
void TestPomodoroManager::unknownIdentitiesChangeNothing()
{
    QVERIFY(pomodoros::writeFile(m_path, kFixture));
    auto manager = makeManager();
    // Saved once first, so the file holds the store's own output and the byte comparison at the
    // end is fair.
    QVERIFY(manager->save());
    const QByteArray file = pomodoros::readFile(m_path);
    NoticeLog log(manager.get());

    // The empty string is tried as well, since an empty identity must match no record.
    for (const QString& unknown : { QString("nope"), QString() }) {
        manager->updateItem(unknown, "x", 0, 0, "", 1, 1, 1, "", true, true, true, 0, "", "", 0, 0, "", 0);
        manager->deleteItem(unknown);
        manager->showItem(unknown, true);
        manager->setWinPos(unknown, QPoint(1, 1));
        QVERIFY(manager->addTask(unknown, "x", 1, "").uuid.isEmpty());
        // Task calls are tried both with an unknown task in a known record and with a known task
        // in an unknown record.
        QVERIFY(!manager->updateTask("p-1", unknown, "x", 1, ""));
        QVERIFY(!manager->deleteTask("p-1", unknown));
        QVERIFY(!manager->updateTask(unknown, "t-0", "x", 1, ""));
        QVERIFY(!manager->deleteTask(unknown, "t-0"));
        QVERIFY(manager->getItem(unknown).uuid.isEmpty());
        PomodoroItem out;
        out.name = "untouched";
        // For an unknown uuid this getItem overload returns false and leaves its output untouched.
        QVERIFY(!manager->getItem(unknown, out));
        QCOMPARE(out.name, QStringLiteral("untouched"));
        QCOMPARE(manager->findItem(unknown), nullptr);
    }
    QCOMPARE(log.entries, QStringList());
    QCOMPARE(pomodoros::readFile(m_path), file);
    QCOMPARE(manager->getAllItems().size(), 2);
}

// The countdown slots, called by name as QML would call them, change no stored field, emit no
// notice and write nothing.
void TestPomodoroManager::runSlotsChangeNothing()
{
    QVERIFY(pomodoros::writeFile(m_path, kFixture));
    auto manager = makeManager();
    QVERIFY(manager->save());
    const QByteArray file = pomodoros::readFile(m_path);
    const QVariantMap before = fields(*manager->findItem("p-1"));
    NoticeLog log(manager.get());
    // invokeMethod returns false when no invokable method of that name takes one QString, so each
    // name is checked as well.
    for (const char* slot :
        { "startCountdown", "restartCountdown", "pauseCountdown", "resumeCountdown", "stopCountdown" })
        QVERIFY(QMetaObject::invokeMethod(manager.get(), slot, Q_ARG(QString, "p-1")));
    QCOMPARE(log.entries, QStringList());
    QCOMPARE(pomodoros::readFile(m_path), file);
    QCOMPARE(fields(*manager->findItem("p-1")), before);
}

// findItem returns the stored record itself, the same pointer getAllItems lists, so changes made
// through it reach the file on the next save.
void TestPomodoroManager::pointersAreTheStoredRecords()
{
    QVERIFY(pomodoros::writeFile(m_path, kFixture));
    auto manager = makeManager();
    const QList<PomodoroItem*> all = manager->getAllItems();
    QCOMPARE(manager->findItem("p-2"), all.at(1));

    NoticeLog log(manager.get());
    PomodoroItem* item = manager->findItem("p-1");
    item->countdownAsc = false;
    item->autoShrinkEnabled = false;
    // Starts the record's timer; the copy taken below must show it running.
    item->timer.start();
    item->cycleCount = 2;
    QVERIFY(manager->save()); // a window's own save: no notice
    manager->setWinPos("p-1", QPoint(7, 8)); // silent too
    QCOMPARE(log.entries, QStringList());

    const PomodoroItem stored = pomodoros::reload(m_path).value(0);
    QCOMPARE(stored.countdownAsc, false);
    QCOMPARE(stored.autoShrinkEnabled, false);
    QCOMPARE(stored.winPos, QPoint(7, 8));
    QCOMPARE(stored.cycleCount, 0); // run-time fields are not stored

    // A copy carries the clock's state but is not the stored record.
    PomodoroItem copy = manager->getItem("p-1");
    QVERIFY(copy.timer.isRunning());
    QCOMPARE(copy.cycleCount, 2);
    copy.timer.stop();
    copy.name = "changed";
    QVERIFY(item->timer.isRunning());
    QCOMPARE(item->name, QStringLiteral("晨读"));
}

// A change made in place without a save is written when the store is destroyed.
void TestPomodoroManager::destructorSaves()
{
    {
        auto manager = makeManager();
        const QString uuid = pomodoros::add(*manager, "a").uuid;
        manager->findItem(uuid)->name = "changed in place";
    }
    QCOMPARE(pomodoros::reload(m_path).value(0).name, QStringLiteral("changed in place"));
}

// A file QSettings cannot parse, here a header missing its ']', is moved aside and the store
// starts empty.
void TestPomodoroManager::unparsableFileIsKeptAside()
{
    const QByteArray broken = "[Pomodoros\n1\\uuid=a\n1\\name=keep me\nsize=1\n";
    QVERIFY(pomodoros::writeFile(m_path, broken));
    auto manager = makeManager();
    QCOMPARE(manager->getAllItems().size(), 0);

    const QString aside = manager->iniStore()->keptAsidePath();
    QVERIFY(!aside.isEmpty());
    // The kept file is named after the data file, with a ".broken-" suffix of eight digits, a dash
    // and six digits.
    QVERIFY2(QRegularExpression("pomodoros\\.ini\\.broken-\\d{8}-\\d{6}$").match(aside).hasMatch(),
        qPrintable(aside));
    // The file is moved byte for byte.
    QCOMPARE(pomodoros::readFile(aside), broken);

    // The next save starts a fresh file; the kept one is never written over.
    pomodoros::add(*manager, "new");
    QCOMPARE(pomodoros::readFile(aside), broken);
    QCOMPARE(pomodoros::reload(m_path).size(), 1);
}

// A save that fails must leave the old file in place and keep the change in memory, for the next
// save to write.
void TestPomodoroManager::failedWriteKeepsOldFileAndChange()
{
    auto manager = makeManager();
    pomodoros::add(*manager, "small");
    const QByteArray before = pomodoros::readFile(m_path);
    QVERIFY(!before.isEmpty());
    QSignalSpy failed(manager->iniStore(), &SafeIniStore::saveFailed);
    QSignalSpy works(manager->iniStore(), &SafeIniStore::saveWorksAgain);
    QString uuid;
    {
        // The new file would outgrow the limit: its write fails halfway.
        FileSizeLimit limit(rlim_t(before.size() + 512));
        // Each text is 10000 characters, far beyond the 512 spare bytes, so the save after this
        // add and the one after the addTask both fail.
        uuid = pomodoros::add(*manager, QString(10000, QChar(0x5012))).uuid;
        manager->addTask(uuid, QString(10000, QChar(0x5013)), 25, "");
        // Both failed saves left the old bytes in place.
        QCOMPARE(pomodoros::readFile(m_path), before);
    }
    QCOMPARE(failed.size(), 1); // once for the streak
    // In memory both changes remain: two records, the second with its task.
    QCOMPARE(manager->getAllItems().size(), 2);
    QCOMPARE(manager->getItem(uuid).tasks.size(), 1);

    // The next save writes everything kept in memory.
    manager->setWinPos(uuid, QPoint(1, 2));
    // setWinPos saved without a notice; the limit had ended with its scope, so that save worked
    // and saveWorksAgain came once.
    QCOMPARE(works.size(), 1);
    const QList<PomodoroItem> stored = pomodoros::reload(m_path);
    QCOMPARE(stored.size(), 2);
    QCOMPARE(stored.at(1).tasks.size(), 1);
    QCOMPARE(stored.at(1).winPos, QPoint(1, 2));
}

// Runs without a GUI application object.
QTEST_GUILESS_MAIN(TestPomodoroManager)
#include "tst_pomodoromanager.moc"

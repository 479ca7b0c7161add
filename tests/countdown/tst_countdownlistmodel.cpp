/*
 * Tests CountDownListModel, the list model over a CountDownManager, both from C++ and through QML
 * expressions. Before each test init() builds a fresh temporary records file, a manager whose
 * clock reads m_now, two seeded records, a model wrapped in QAbstractItemModelTester, and a
 * QQmlEngine that exposes the model as countdownListModel. Tests move m_now, call model or manager
 * methods, then read rows through roles and records through the manager, so each check is that
 * rows and the store agree. cleanup() destroys the objects in reverse order of dependence.
 */
#include "countdownlistmodel.h"
#include "recordsfixture.h"

#include <QAbstractItemModelTester>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using Role = CountDownListModel::Role;

class TestCountDownListModel : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void roleNames_data();
    void roleNames();
    void rowsFollowTheManager();
    void rowsLeftForLater();
    void addDefaultsFromQml();
    void addFullFormFromQml();
    void updateDefaultsFromQml();
    void durationTextIsACount_data();
    void durationTextIsACount();
    void updateWritesOnlyChangedRoles();
    void staleRowGoesToTheRecord_data();
    void staleRowGoesToTheRecord();
    void noticesUpdateTheirRoles();
    void showAndTemporaryVisibility();
    void deleting();
    void startAndRestartForward();

private:
    // Evaluates a QML expression against the model; on error it logs the message and returns the
    // text "error", so a comparison with QVariant() fails and shows the failure.
    QVariant call(const QString& expression);
    QVariant value(int row, Role role) const { return m_model->data(m_model->index(row), role); }

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<CountDownManager> m_manager;
    std::unique_ptr<CountDownListModel> m_model;
    std::unique_ptr<QAbstractItemModelTester> m_tester;
    std::unique_ptr<QQmlEngine> m_qml;
    // The manager's clock reads this field on each call, so a test moves time by assigning it.
    QDateTime m_now;
};

void TestCountDownListModel::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // The date is the one the start-time checks expect, 2025/03/01, at 09:00:00.
    m_now = records::at(QStringLiteral("09:00:00"));
    m_manager = std::make_unique<CountDownManager>(m_dir->filePath(QStringLiteral("records.ini")));
    m_manager->setClock([this] { return m_now; });
    // "older" is added first and "newer" later, so newest first puts "newer" at row 0; the 2
    // passed for "newer" makes it the manual, not-yet-started record that noticesUpdateTheirRoles
    // uses.
    records::add(*m_manager, QStringLiteral("older"));
    records::add(*m_manager, QStringLiteral("newer"), 2);
    // The model is built after the records, so it starts with both rows.
    m_model = std::make_unique<CountDownListModel>(m_manager.get());
    // The tester checks the model's invariants on every signal, and QtTest mode makes any breach
    // fail the running test.
    m_tester = std::make_unique<QAbstractItemModelTester>(
        m_model.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    m_qml = std::make_unique<QQmlEngine>();
    // call() finds the model under this name.
    m_qml->rootContext()->setContextProperty(QStringLiteral("countdownListModel"), m_model.get());
}

void TestCountDownListModel::cleanup()
{
    // The engine goes first because its context points at the model; the tester goes before the
    // model it watches, and the model before the manager it reads.
    m_qml.reset();
    m_tester.reset();
    m_model.reset();
    m_manager.reset();
}

QVariant TestCountDownListModel::call(const QString& expression)
{
    QQmlExpression qml(m_qml->rootContext(), nullptr, expression);
    const QVariant result = qml.evaluate();
    if (qml.hasError())
        qWarning() << qml.error().toString();
    return qml.hasError() ? QVariant(QStringLiteral("error")) : result;
}

// Roles are numbered from Qt::UserRole + 1 = 257 in this order, giving 31 names.
void TestCountDownListModel::roleNames_data()
{
    QTest::addColumn<int>("role");
    QTest::addColumn<QByteArray>("name");
    const QList<QByteArray> names = { "uuid", "name", "createDate", "date", "hasTimePoint", "timePoint",
        "winPos", "winSize", "winBgColor", "winBigOpacity", "fontColor", "fontSize", "winIndex", "winShow",
        "showPopup", "playSound", "advanceMinutes", "isNoticed", "startTimeType", "customStartDate",
        "isStarted", "startDateTime", "displayModes", "fontFamily", "customFontPath", "backgroundColor",
        "backgroundOpacity", "useWeekendCalculation", "endTimeType", "durationSeconds", "actualVisibility" };
    for (int i = 0; i < names.size(); ++i)
        QTest::newRow(names[i].constData()) << 257 + i << names[i];
}

void TestCountDownListModel::roleNames()
{
    QFETCH(int, role);
    QFETCH(QByteArray, name);
    QCOMPARE(m_model->roleNames().size(), 31);
    QCOMPARE(m_model->roleNames().value(role), name);
}

// Builds the expected row from the record's fields: fields with no role are removed, noticed is
// renamed isNoticed, the duration becomes text, and actualVisibility starts equal to winShow.
void TestCountDownListModel::rowsFollowTheManager()
{
    const QList<CountDownItem> items = m_manager->getAll();
    QCOMPARE(m_model->rowCount(), 2);
    for (int row = 0; row < 2; ++row) {
        const CountDownItem& item = items.at(row);
        QVariantMap expected = records::fields(item);
        expected.remove("timerType");
        expected.remove("isPaused");
        expected.remove("pauseDateTime");
        expected.remove("pausedSeconds");
        expected.remove("autoShrinkEnabled");
        expected["isNoticed"] = expected.take("noticed");
        expected["durationSeconds"] = QString::number(item.durationSeconds);
        expected["actualVisibility"] = item.winShow;
        QVariantMap actual;
        const auto roles = m_model->roleNames();
        // Reads every role through data(), so a role missing from data() or from roleNames() shows
        // as a difference.
        for (auto it = roles.begin(); it != roles.end(); ++it)
            actual.insert(QString::fromUtf8(it.value()), value(row, Role(it.key())));
        QCOMPARE(actual, expected);
        // The row itself holds exactly the roles, nothing more.
        QCOMPARE(m_model->getItem(row), expected);
    }
    // Rows follow the manager's newest-first order.
    QCOMPARE(value(0, Role::NameRole), QVariant("newer"));
}

// A model made with a limit of 2 shows only the first two records, e and d; changes made meanwhile
// go to the store, and loadRest() then adds the remaining records in one insertion, read as they
// are at that time.
void TestCountDownListModel::rowsLeftForLater()
{
    for (const char* name : { "c", "d", "e" })
        records::add(*m_manager, QString::fromLatin1(name));
    const QString c = m_manager->getAll().at(2).uuid; // e, d, c, newer, older
    const QString older = m_manager->getAll().at(4).uuid;
    CountDownListModel model(m_manager.get(), nullptr, 2);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(model.rowCount(), 2);

    // Before the rest comes: a new countdown goes on top, one without a row
    // is deleted from its window, another without a row changes.
    model.addCountDown("new", "2025/06/07", "09:00:00", 1, true, false, 10, "#ff0000", 40);
    // c has no row yet, but the deletion still removes its record from the store.
    model.onDeleteCountdonw(c);
    QCOMPARE(m_manager->getItem(c).uuid, QString());
    // older has no row yet either; loadRest() must show it with the new name and date.
    m_manager->updateItem(older, "older, renamed", "2026/01/01", "08:00:00", 1, true, false, 5, "#112233", 24,
        0, QString(), { "0" }, QString(), QString(), "#000000", 40, 0, 0);

    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    model.loadRest();
    QCOMPARE(inserted.count(), 1);
    // After "new" went on top the loaded rows are new, e, d, so the rest fill rows 3 to 4: newer
    // and the renamed older, with the deleted c left out.
    QCOMPARE(inserted.first().at(1).toInt(), 3);
    QCOMPARE(inserted.first().at(2).toInt(), 4);
    QStringList names;
    for (int row = 0; row < model.rowCount(); ++row)
        names << model.getItem(row).value("name").toString();
    QCOMPARE(names, (QStringList { "new", "e", "d", "newer", "older, renamed" }));
    QCOMPARE(model.getItem(4).value("date"), QVariant("2026/01/01"));

    // Nothing is left; a model made whole has nothing to add either.
    model.loadRest();
    QCOMPARE(inserted.count(), 1);
    QSignalSpy insertedInWhole(m_model.get(), &QAbstractItemModel::rowsInserted);
    m_model->loadRest();
    QCOMPARE(insertedInWhole.count(), 0);
}

// A call with only the nine leading arguments leaves the other fields at their defaults; the QML
// call returns nothing and the new row is inserted at row 0.
void TestCountDownListModel::addDefaultsFromQml()
{
    QSignalSpy inserted(m_model.get(), &QAbstractItemModel::rowsInserted);
    QCOMPARE(call("countdownListModel.addCountDown('exam', '2025/06/07', '09:00:00', 1, true, false, 10, "
                  "'#ff0000', 40)"),
        QVariant());
    QCOMPARE(inserted.count(), 1);
    QCOMPARE(inserted.first().at(1).toInt(), 0);
    const QString uuid = value(0, Role::UuidRole).toString();
    const CountDownItem item = m_manager->getItem(uuid);
    QCOMPARE(item.name, QStringLiteral("exam"));
    QCOMPARE(item.winIndex, 1);
    QCOMPARE(item.startTimeType, 0);
    QCOMPARE(item.customStartDate, QString());
    // Default display modes are "0" and "4", the background opacity 12, the end type 0 and the
    // duration 0.
    QCOMPARE(item.displayModes, (QStringList { "0", "4" }));
    QCOMPARE(item.fontFamily, QString());
    QCOMPARE(item.backgroundColor, QString());
    QCOMPARE(item.backgroundOpacity, 12);
    QCOMPARE(item.endTimeType, 0);
    QCOMPARE(item.durationSeconds, qint64(0));
    QCOMPARE(m_manager->getAll().first().uuid, uuid);

    QCOMPARE(value(0, Role::NameRole), QVariant("exam"));
    QCOMPARE(value(0, Role::IsNoticedRole), QVariant(false));
    QCOMPARE(value(0, Role::ActualVisibilityRole), QVariant(true));
    QCOMPARE(value(0, Role::DurationSecondsRole), QVariant("0"));
    QCOMPARE(value(0, Role::IsStartedRole), QVariant(true));
    // A new row carries no window fields until the program starts again.
    QCOMPARE(value(0, Role::WinPosRole), QVariant());
    QCOMPARE(value(0, Role::WinSizeRole), QVariant());
    QCOMPARE(value(0, Role::WinBgColorRole), QVariant());
    QCOMPARE(value(0, Role::WinBigOpacityRole), QVariant());
    // A model built afresh reads the window position from the store.
    const CountDownListModel reloaded(m_manager.get());
    QCOMPARE(reloaded.data(reloaded.index(0), Role::WinPosRole).toPoint(), item.winPos);
}

// A call with all nineteen arguments sets every field, including start type 1 with a custom start
// and a duration given as text.
void TestCountDownListModel::addFullFormFromQml()
{
    QCOMPARE(
        call("countdownListModel.addCountDown('trip', '2025/09/01', '', 2, false, true, 0, '#00ff00', 18, "
             "1, '2025/03/01 12:00:00', ['2', '3'], 'Serif', 'file:///a.ttf', '#123456', 70, 1, '3600')"),
        QVariant());
    const CountDownItem item = m_manager->getItem(value(0, Role::UuidRole).toString());
    QCOMPARE(item.startTimeType, 1);
    // The custom start, 12:00 on the same day, lies after m_now at 09:00, so the record is not
    // started and its start moment is empty.
    QCOMPARE(item.isStarted, false); // its custom start lies ahead
    QCOMPARE(item.displayModes, (QStringList { "2", "3" }));
    QCOMPARE(item.customFontPath, QStringLiteral("file:///a.ttf"));
    QCOMPARE(item.backgroundOpacity, 70);
    QCOMPARE(item.endTimeType, 1);
    QCOMPARE(item.durationSeconds, qint64(3600));
    QCOMPARE(value(0, Role::DurationSecondsRole), QVariant("3600"));
    QCOMPARE(value(0, Role::StartDateTimeRole), QVariant(QString()));
}

// An update with only the eleven leading arguments resets the later fields to the update's
// defaults, which differ from the add defaults: background opacity becomes 30, not 12.
void TestCountDownListModel::updateDefaultsFromQml()
{
    const QString uuid = value(1, Role::UuidRole).toString();
    m_now = records::at(QStringLiteral("10:00:00"));
    QCOMPARE(
        call(QStringLiteral("countdownListModel.updateCountDown(1, '%1', 'renamed', '2026/01/01', '', 2, "
                            "false, false, 3, '#abcdef', 22)")
                 .arg(uuid)),
        QVariant());
    const CountDownItem item = m_manager->getItem(uuid);
    QCOMPARE(item.name, QStringLiteral("renamed"));
    QCOMPARE(item.backgroundOpacity, 30);
    QCOMPARE(item.displayModes, QStringList { "0" });
    QCOMPARE(item.startTimeType, 0);
    QCOMPARE(item.durationSeconds, qint64(0));
    QCOMPARE(value(1, Role::NameRole), QVariant("renamed"));
    QCOMPARE(value(1, Role::BackgroundOpacityRole), QVariant(30));
    QCOMPARE(value(1, Role::DisplayModesRole).toStringList(), QStringList());
    // An empty time point makes hasTimePoint false.
    QCOMPARE(value(1, Role::HasTimePointRole), QVariant(false));
    QCOMPARE(value(1, Role::IsStartedRole), QVariant(true));
    // With start type 0 the start moment shown is the record's createDate.
    QCOMPARE(value(1, Role::StartDateTimeRole), QVariant(item.createDate));
    QCOMPARE(value(1, Role::WinIndexRole), QVariant(2));
}

// The duration text is stored only when it is a whole, non-negative number that fits a qint64;
// 9223372036854775808 is 2^63, one above the largest qint64, so it stores 0 like the other invalid
// texts.
void TestCountDownListModel::durationTextIsACount_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("stored");
    QTest::newRow("number") << "5400" << qint64(5400);
    QTest::newRow("not a number") << "an hour" << qint64(0);
    QTest::newRow("negative") << "-60" << qint64(0);
    QTest::newRow("fraction") << "1.5" << qint64(0);
    QTest::newRow("empty") << "" << qint64(0);
    QTest::newRow("beyond 63 bits") << "9223372036854775808" << qint64(0);
}

void TestCountDownListModel::durationTextIsACount()
{
    QFETCH(QString, text);
    QFETCH(qint64, stored);
    m_model->addCountDown(
        "a", "2025/06/07", "", 0, true, true, 0, "#ffffff", 20, 0, "", { "0" }, "", "", "", 12, 1, text);
    const QString uuid = value(0, Role::UuidRole).toString();
    QCOMPARE(m_manager->getItem(uuid).durationSeconds, stored);
    QCOMPARE(value(0, Role::DurationSecondsRole), QVariant(QString::number(stored)));

    // Updating first to "77" and then back to the text makes the final check test how the update
    // parses the text, not a value left over from the add.
    m_model->updateCountDown(0, uuid, "a", "2025/06/07", "", 0, true, true, 0, "#ffffff", 20, 0, "", { "0" },
        "", "", "", 12, 1, "77");
    m_model->updateCountDown(0, uuid, "a", "2025/06/07", "", 0, true, true, 0, "#ffffff", 20, 0, "", { "0" },
        "", "", "", 12, 1, text);
    QCOMPARE(m_manager->getItem(uuid).durationSeconds, stored);
    QCOMPARE(value(0, Role::DurationSecondsRole), QVariant(QString::number(stored)));
}

// Changing only the name emits one dataChanged listing NameRole alone; a row number past the end
// is not trusted, and the record found by its uuid still updates its own row.
void TestCountDownListModel::updateWritesOnlyChangedRoles()
{
    const CountDownItem item = m_manager->getAll().at(1);
    QSignalSpy changed(m_model.get(), &QAbstractItemModel::dataChanged);
    m_model->updateCountDown(1, item.uuid, "older renamed", item.date, item.timePoint, item.winIndex,
        item.showPopup, item.playSound, item.advanceMinutes, item.fontColor, item.fontSize,
        item.startTimeType, item.customStartDate, item.displayModes, item.fontFamily, item.customFontPath,
        item.backgroundColor, item.backgroundOpacity, item.endTimeType,
        QString::number(item.durationSeconds));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.first().at(2).value<QVector<int>>(), QVector<int> { Role::NameRole });

    // A row out of range: the record's own row follows the store.
    changed.clear();
    m_model->updateCountDown(7, item.uuid, "ghost row", item.date, item.timePoint, item.winIndex,
        item.showPopup, item.playSound, item.advanceMinutes, item.fontColor, item.fontSize);
    QVERIFY(changed.count() > 0);
    QCOMPARE(m_manager->getItem(item.uuid).name, QStringLiteral("ghost row"));
    QCOMPARE(value(1, Role::NameRole).toString(), QStringLiteral("ghost row"));
}

void TestCountDownListModel::staleRowGoesToTheRecord_data()
{
    QTest::addColumn<QString>("action");
    QTest::newRow("update") << "update";
    QTest::newRow("delete") << "delete";
    QTest::newRow("show") << "show";
}

// Each action gets a row number that no longer fits its uuid; the model must act on the record the
// uuid names, not on whatever sits at that row.
void TestCountDownListModel::staleRowGoesToTheRecord()
{
    QFETCH(QString, action);
    m_model->addCountDown("third", "2025/12/31", "18:00:00", 1, true, false, 5, "#112233", 24);
    // The new record goes on top, so "older" is at row 2.
    QCOMPARE(m_model->rowCount(), 3); // rows: third, newer, older
    const CountDownItem edited = m_manager->getAll().at(2); // "older", row 2
    const QString third = value(0, Role::UuidRole).toString();
    // The editor opened "older" at row 2; meanwhile "third" was deleted from
    // its desktop window, so "older" moved to row 1 and row 2 is gone.
    m_model->onDeleteCountdonw(third);
    QCOMPARE(m_model->rowCount(), 2);
    const QString newer = value(0, Role::UuidRole).toString();

    if (action == "update") {
        m_model->updateCountDown(2, edited.uuid, "renamed", edited.date, edited.timePoint, edited.winIndex,
            edited.showPopup, edited.playSound, edited.advanceMinutes, edited.fontColor, edited.fontSize,
            edited.startTimeType, edited.customStartDate, edited.displayModes);
        QCOMPARE(value(1, Role::NameRole).toString(), QStringLiteral("renamed"));
        QCOMPARE(m_manager->getItem(edited.uuid).name, QStringLiteral("renamed"));
        QCOMPARE(value(0, Role::NameRole).toString(), QStringLiteral("newer"));
    } else if (action == "delete") {
        // Row 0 belongs to "newer", yet only "older", named by the uuid, is deleted.
        m_model->deleteCountDown(0, edited.uuid); // row 0 is "newer"'s
        QCOMPARE(m_model->rowCount(), 1);
        QCOMPARE(value(0, Role::UuidRole).toString(), newer);
        QVERIFY(m_manager->getItem(newer).uuid == newer);
        QVERIFY(m_manager->getItem(edited.uuid).uuid.isEmpty());
    } else {
        // Hiding goes to "older" at row 1, while "newer" at the given row 0 stays visible.
        m_model->showCountDown(0, edited.uuid, false);
        QCOMPARE(value(1, Role::ActualVisibilityRole).toBool(), false);
        QCOMPARE(value(0, Role::ActualVisibilityRole).toBool(), true);
    }
}

void TestCountDownListModel::noticesUpdateTheirRoles()
{
    // Row 0 is the manual record; manager calls on it must reach the row without going through the
    // model.
    const QString manual = value(0, Role::UuidRole).toString(); // type 2, not started
    QSignalSpy changed(m_model.get(), &QAbstractItemModel::dataChanged);

    m_manager->setNoticed(manual, true);
    QCOMPARE(value(0, Role::IsNoticedRole), QVariant(true));

    m_now = records::at(QStringLiteral("09:10:00"));
    m_model->startCountdown(manual);
    QCOMPARE(value(0, Role::IsStartedRole), QVariant(true));
    // Starting at 09:10 records 09:10 as the start moment.
    QCOMPARE(value(0, Role::StartDateTimeRole), QVariant("2025/03/01 09:10:00"));

    changed.clear();
    m_now = records::at(QStringLiteral("09:20:00"));
    m_manager->pause(manual);
    // Pausing at 09:20 changes no role.
    QCOMPARE(changed.count(), 0); // rows have no pause roles

    m_now = records::at(QStringLiteral("09:50:00"));
    m_manager->resume(manual);
    // Resuming at 09:50 after 30 minutes paused moves the start forward by the pause: 09:10 + 30
    // min = 09:40.
    QCOMPARE(value(0, Role::StartDateTimeRole), QVariant("2025/03/01 09:40:00"));

    // Stopping clears both the started flag and the start moment.
    m_manager->stop(manual);
    QCOMPARE(value(0, Role::IsStartedRole), QVariant(false));
    QCOMPARE(value(0, Role::StartDateTimeRole), QVariant(QString()));

    // Other edits of the record reach the row only after the next start.
    m_manager->setUseWeekendCalculation(manual, true);
    QCOMPARE(value(0, Role::UseWeekendCalculationRole), QVariant(false));
    changed.clear();
    // Refreshing a record with no pending changes, or an unknown uuid, emits no dataChanged.
    m_manager->refreshItem(m_manager->getAll().at(1).uuid);
    m_manager->refreshItem(QStringLiteral("unknown"));
    QCOMPARE(changed.count(), 0);
}

void TestCountDownListModel::showAndTemporaryVisibility()
{
    const QString uuid = value(1, Role::UuidRole).toString();
    // The temporary hide changes only actualVisibility; winShow in the row and in the store stays
    // true, and an unknown uuid is ignored.
    m_model->onWindowShowTmp(uuid, false);
    QCOMPARE(value(1, Role::ActualVisibilityRole), QVariant(false));
    QCOMPARE(value(1, Role::WinShowRole), QVariant(true));
    QCOMPARE(m_manager->getItem(uuid).winShow, true);
    m_model->onWindowShowTmp(QStringLiteral("unknown"), false);

    // showCountDown changes both roles and the record, which still holds the value after flush()
    // and a reload from the file.
    m_model->showCountDown(1, uuid, false);
    QCOMPARE(value(1, Role::ActualVisibilityRole), QVariant(false));
    QCOMPARE(value(1, Role::WinShowRole), QVariant(false));
    m_manager->flush();
    QCOMPARE(records::reload(m_manager->filePath()).at(1).winShow, false);

    // The window manager's "show always" goes straight to the store.
    m_manager->showItem(uuid, true);
    QCOMPARE(value(1, Role::ActualVisibilityRole), QVariant(true));
    QCOMPARE(value(1, Role::WinShowRole), QVariant(true));
}

void TestCountDownListModel::deleting()
{
    const QString newer = value(0, Role::UuidRole).toString();
    const QString older = value(1, Role::UuidRole).toString();
    QSignalSpy removed(m_model.get(), &QAbstractItemModel::rowsRemoved);

    // An unknown uuid removes no row and no record.
    m_model->onDeleteCountdonw(QStringLiteral("unknown"));
    QCOMPARE(removed.count(), 0);
    QCOMPARE(m_manager->getAll().size(), 2);

    // A deletion from the window removes both the row and the record.
    m_model->onDeleteCountdonw(older);
    QCOMPARE(removed.count(), 1);
    QCOMPARE(m_model->rowCount(), 1);
    QCOMPARE(m_manager->getItem(older).uuid, QString());

    m_model->deleteCountDown(0, newer);
    QCOMPARE(m_model->rowCount(), 0);
    // After flush() the file holds no records, so the deletions reached the disk.
    m_manager->flush();
    QCOMPARE(records::reload(m_manager->filePath()).size(), 0);
}

void TestCountDownListModel::startAndRestartForward()
{
    // Restarting from QML at 11:00 moves the start moment to 11:00 in both the row and the record.
    const QString uuid = value(1, Role::UuidRole).toString(); // started at 09:00
    m_now = records::at(QStringLiteral("11:00:00"));
    QCOMPARE(call(QStringLiteral("countdownListModel.restartCountdown('%1')").arg(uuid)), QVariant());
    QCOMPARE(value(1, Role::StartDateTimeRole), QVariant("2025/03/01 11:00:00"));
    QCOMPARE(m_manager->getItem(uuid).startDateTime, QStringLiteral("2025/03/01 11:00:00"));
}

QTEST_MAIN(TestCountDownListModel)
#include "tst_countdownlistmodel.moc"

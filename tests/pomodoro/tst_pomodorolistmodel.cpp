// The pomodoro list and the task list of the selected pomodoro, wired as the
// program wires them, driven from QML where the page drives them.
#include "pomodorofixture.h"
#include "pomodorolistmodel.h"
#include "pomodorotasklistmodel.h"

#include <QAbstractItemModelTester>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using Role = PomodoroListModel::Role;
using TaskRole = PomodoroTaskListModel::Role;

// Drives PomodoroListModel and PomodoroTaskListModel over a PomodoroManager on a temporary file,
// with both models published to a QQmlEngine so tests read and call them as QML would.
class TestPomodoroListModel : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test: a fresh temporary file and a store holding three pomodoros, but no
    // models yet.
    void init();
    // Runs after each test and tears everything down in dependency order.
    void cleanup();

    void roleNames_data();
    void roleNames();
    void loadAllFillsAndSelects();
    void firstAddedPomodoroIsSelected();
    void selectingEmitsAlwaysButReloadsOnChange();
    void deletingTheSelectedRow();
    void deletingTheLastRow();
    void deletingARowAboveKeepsTheSelection();
    void updateRefreshesTheRow();
    void storeUpdatesReachTheRow();
    void temporaryAndLastingVisibility();
    void getExposesTheWholeRecord();
    void taskRowsFollowTheStore();
    void taskEditsTheStoreRefusesLeaveRows();

private:
    // Kept apart from init() so a test can first change the store, for instance delete pomodoros,
    // before the models read it.
    void makeModels();
    // Evaluates an expression in the QML root context; on a QML error it logs the error text and
    // returns the string "error", so a broken expression fails the comparison instead of giving an
    // undefined value.
    QVariant call(const QString& expression);
    QVariant value(int row, Role role) const { return m_model->data(m_model->index(row), role); }
    // Joins the task names shown by the task model with commas, so a whole list compares in one
    // line such as "first a,first b".
    QString taskNames() const;

    // Owns the temporary directory; it must outlive m_manager, which writes m_path inside it.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_path;
    std::unique_ptr<PomodoroManager> m_manager;
    std::unique_ptr<PomodoroListModel> m_model;
    std::unique_ptr<PomodoroTaskListModel> m_tasks;
    // Each tester checks its model's signals and indexes against the item-model rules as rows
    // change, and a broken rule fails the running test through QtTest.
    std::unique_ptr<QAbstractItemModelTester> m_tester;
    std::unique_ptr<QAbstractItemModelTester> m_taskTester;
    std::unique_ptr<QQmlEngine> m_qml;
    QStringList m_uuids; // of the three pomodoros made by init()
};

void TestPomodoroListModel::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_path = m_dir->filePath(QStringLiteral("pomodoros.ini"));
    m_manager = std::make_unique<PomodoroManager>(m_path);
    m_uuids.clear();
    // Each pomodoro gets two tasks named "<name> a" and "<name> b" with durations 25 and 5, so
    // task lists can be told apart by their names alone.
    for (const char* name : { "first", "second", "third" }) {
        m_uuids << pomodoros::add(*m_manager, name).uuid;
        m_manager->addTask(m_uuids.constLast(), QStringLiteral("%1 a").arg(name), 25, "");
        m_manager->addTask(m_uuids.constLast(), QStringLiteral("%1 b").arg(name), 5, "");
    }
}

void TestPomodoroListModel::makeModels()
{
    m_model = std::make_unique<PomodoroListModel>(m_manager.get());
    m_tasks = std::make_unique<PomodoroTaskListModel>(m_manager.get());
    // Both testers are attached before any connection or load, so they watch every change the
    // tests make.
    m_tester = std::make_unique<QAbstractItemModelTester>(
        m_model.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    m_taskTester = std::make_unique<QAbstractItemModelTester>(
        m_tasks.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    // As Engine connects them.
    connect(m_model.get(), &PomodoroListModel::selectedUuidChanged, m_tasks.get(),
        &PomodoroTaskListModel::changePomodoroId);
    // Passes the store's temporary show or hide of a window to the row, with no save.
    connect(m_manager.get(), &PomodoroManager::noticeUiShowItem, m_model.get(),
        &PomodoroListModel::showWindowTmp);
    m_qml = std::make_unique<QQmlEngine>();
    // The same context property names the engine publishes, so call() expressions read as QML code
    // does.
    m_qml->rootContext()->setContextProperty(QStringLiteral("pomodoroListModel"), m_model.get());
    m_qml->rootContext()->setContextProperty(QStringLiteral("pomodoroTaskListModel"), m_tasks.get());
}

void TestPomodoroListModel::cleanup()
{
    // The QML engine goes first because its context holds raw pointers to the models; the testers
    // go before the models they watch, and the models before the manager they point to.
    m_qml.reset();
    m_taskTester.reset();
    m_tester.reset();
    m_tasks.reset();
    m_model.reset();
    m_manager.reset();
}

QVariant TestPomodoroListModel::call(const QString& expression)
{
    QQmlExpression qml(m_qml->rootContext(), nullptr, expression);
    const QVariant result = qml.evaluate();
    if (qml.hasError())
        qWarning() << qml.error().toString();
    return qml.hasError() ? QVariant(QStringLiteral("error")) : result;
}

QString TestPomodoroListModel::taskNames() const
{
    QStringList names;
    for (int row = 0; row < m_tasks->rowCount(); ++row)
        names << m_tasks->data(m_tasks->index(row), TaskRole::TaskNameRole).toString();
    return names.join(QLatin1Char(','));
}

// One row per list role with the name QML sees; the roles start at 257, one past Qt::UserRole.
void TestPomodoroListModel::roleNames_data()
{
    QTest::addColumn<int>("role");
    QTest::addColumn<QByteArray>("name");
    // 31 numbers from 257 to 287; 284 has an empty name, and since value() gives an empty
    // QByteArray for an absent key, that row checks that no role is registered there, which is why
    // roleNames() holds 30 entries.
    const QList<QPair<int, QByteArray>> roles { { 257, "uuid" }, { 258, "name" }, { 259, "description" },
        { 260, "executionType" }, { 261, "cycleType" }, { 262, "cycleTime" }, { 263, "cycleDay" },
        { 264, "cycleWeekDay" }, { 265, "cycleMonth" }, { 266, "fixedDateTime" }, { 267, "autoStartNext" },
        { 268, "isStarted" }, { 269, "isPaused" }, { 270, "isCompleted" }, { 271, "startDateTime" },
        { 272, "pauseDateTime" }, { 273, "currentTaskIndex" }, { 274, "tasksCount" },
        { 275, "totalWorkTime" }, { 276, "totalBreakTime" }, { 277, "completedSessions" },
        { 278, "createDate" }, { 279, "winShow" }, { 280, "winPos" }, { 281, "winSize" }, { 282, "bgColor" },
        { 283, "bgOpacity" }, { 284, "" }, { 285, "fontColor" }, { 286, "fontSize" }, { 287, "winIndex" } };
    // QTest needs a row label, so the row for 284 gets a label of its own.
    for (const auto& role : roles)
        QTest::newRow(role.second.isEmpty() ? "none at 284" : role.second.constData())
            << role.first << role.second;
}

void TestPomodoroListModel::roleNames()
{
    QFETCH(int, role);
    QFETCH(QByteArray, name);
    makeModels();
    QCOMPARE(m_model->roleNames().value(role), name);
    QCOMPARE(m_model->roleNames().size(), 30);
    const QHash<int, QByteArray> taskRoles { { 257, "uuid" }, { 258, "taskName" }, { 259, "taskDuration" },
        { 260, "taskDescription" } };
    // The task model's roles are compared as a whole hash: exactly these four.
    QCOMPARE(m_tasks->roleNames(), taskRoles);
}

// Before loadAll() the model is empty with no selection; loadAll() fills the rows and selects row
// 0.
void TestPomodoroListModel::loadAllFillsAndSelects()
{
    makeModels();
    QCOMPARE(m_model->rowCount(), 0);
    QCOMPARE(m_model->selectedIndex(), -1);
    QCOMPARE(m_model->selectedName(), QString());

    QStringList order;
    // Each notification appends its name so the order of emission can be checked; the uuid entry
    // also carries the value handed to the task model.
    connect(m_model.get(), &PomodoroListModel::selectedIndexChanged, this, [&] { order << "index"; });
    connect(m_model.get(), &PomodoroListModel::selectedNameChanged, this, [&] { order << "name"; });
    connect(m_model.get(), &PomodoroListModel::selectedWinShowChanged, this, [&] { order << "winShow"; });
    connect(m_model.get(), &PomodoroListModel::selectedUuidChanged, this,
        [&](const QString& uuid) { order << "uuid " + uuid; });
    m_model->loadAll();

    QCOMPARE(m_model->rowCount(), 3);
    // The uuid comes last, after index, name and window visibility are already updated, and it is
    // that notice which fills the task list with the first pomodoro's tasks.
    QCOMPARE(order, QStringList({ "index", "name", "winShow", "uuid " + m_uuids.at(0) }));
    QCOMPARE(call("pomodoroListModel.selectedIndex"), QVariant(0));
    QCOMPARE(call("pomodoroListModel.selectedName"), QVariant("first"));
    QCOMPARE(call("pomodoroListModel.selectedWinShow"), QVariant(true));
    QCOMPARE(taskNames(), QStringLiteral("first a,first b"));

    // Row 1 is the second pomodoro; its roles must match what the store holds, with the values the
    // fixture's add gives a new record.
    const PomodoroItem item = m_manager->getItem(m_uuids.at(1));
    QCOMPARE(value(1, Role::UuidRole), QVariant(item.uuid));
    QCOMPARE(value(1, Role::NameRole), QVariant("second"));
    QCOMPARE(value(1, Role::ExecutionTypeRole), QVariant(1));
    QCOMPARE(value(1, Role::CycleTimeRole), QVariant("09:00:00"));
    QCOMPARE(value(1, Role::CycleWeekDayRole), QVariant(2));
    QCOMPARE(value(1, Role::CurrentTaskIndexRole), QVariant(0u));
    QCOMPARE(value(1, Role::TasksCountRole), QVariant(2));
    QCOMPARE(value(1, Role::CreateDateRole), QVariant(item.createDate));
    QCOMPARE(value(1, Role::WinSizeRole), QVariant(QSize(300, 200)));
    QCOMPARE(value(1, Role::BgOpacityRole), QVariant(12.0));
    // Run-time roles, such as the started state and the total work time, give an invalid QVariant
    // for a stored record.
    QCOMPARE(value(1, Role::IsStartedRole), QVariant());
    QCOMPARE(value(1, Role::TotalWorkTimeRole), QVariant());
}

// Empties the store before the models read it, so the model starts with no rows and no selection.
void TestPomodoroListModel::firstAddedPomodoroIsSelected()
{
    for (const QString& uuid : qAsConst(m_uuids))
        m_manager->deleteItem(uuid);
    makeModels();
    m_model->loadAll();
    QCOMPARE(m_model->selectedIndex(), -1);

    QSignalSpy selected(m_model.get(), &PomodoroListModel::selectedUuidChanged);
    // Arguments in order: name, execution type, cycle type, cycle time, cycle day, week day,
    // month, fixed time, auto-start, popup, sound, advance minutes, font family, background
    // colour, opacity, font size, font colour and window index.
    call("pomodoroListModel.addPomodoro('专注', 0, 0, '09:00:00', 1, 0, 0, '', true, false, false, 0,"
         " '系统默认', '#FFFFFF', 12, 14, '#000000', 0)");
    QCOMPARE(m_model->rowCount(), 1);
    const QString uuid = m_manager->getAllItems().value(0)->uuid;
    // Adding into an empty list selects the new row and announces its uuid once, which points the
    // task model at it; the new pomodoro has no tasks yet.
    QCOMPARE(selected.size(), 1);
    QCOMPARE(selected.takeFirst().value(0).toString(), uuid);
    QCOMPARE(m_model->selectedName(), QStringLiteral("专注"));
    QCOMPARE(m_tasks->pomodoroUuid(), uuid);
    QCOMPARE(m_tasks->rowCount(), 0);

    // A second one is appended and leaves the selection.
    call("pomodoroListModel.addPomodoro('more', 1, 2, '08:00:00', 31, 0, 0, '', false, true, true, 5,"
         " 'Serif', '#000000', 50.5, 20, '#FFFFFF', 2)");
    QCOMPARE(m_model->rowCount(), 2);
    QCOMPARE(value(1, Role::NameRole), QVariant("more"));
    QCOMPARE(value(1, Role::BgOpacityRole), QVariant(50.5));
    QCOMPARE(value(1, Role::WinIndexRole), QVariant(2));
    // The second add appends at the end and neither moves nor re-announces the selection, and both
    // records reach the file.
    QCOMPARE(selected.size(), 0);
    QCOMPARE(pomodoros::reload(m_path).size(), 2);
}

// Setting the same index twice from QML emits all four notifications both times, but the task
// model only resets when the uuid it is given differs from the one it shows.
void TestPomodoroListModel::selectingEmitsAlwaysButReloadsOnChange()
{
    makeModels();
    m_model->loadAll();
    QSignalSpy index(m_model.get(), &PomodoroListModel::selectedIndexChanged);
    QSignalSpy name(m_model.get(), &PomodoroListModel::selectedNameChanged);
    QSignalSpy winShow(m_model.get(), &PomodoroListModel::selectedWinShowChanged);
    QSignalSpy uuid(m_model.get(), &PomodoroListModel::selectedUuidChanged);
    QSignalSpy taskReset(m_tasks.get(), &QAbstractItemModel::modelReset);

    call("pomodoroListModel.selectedIndex = 2");
    call("pomodoroListModel.selectedIndex = 2");
    QCOMPARE(index.size(), 2);
    QCOMPARE(name.size(), 2);
    QCOMPARE(winShow.size(), 2);
    QCOMPARE(uuid.size(), 2);
    // One reset for two uuid notices: the second carried the uuid already shown.
    QCOMPARE(taskReset.size(), 1);
    QCOMPARE(taskNames(), QStringLiteral("third a,third b"));

    // Past the end: nothing selected, no tasks.
    m_model->setSelectedIndex(7);
    // For index 7, past the three rows, the model announces an empty uuid, and that is what
    // empties the task list.
    QCOMPARE(uuid.constLast().value(0).toString(), QString());
    QCOMPARE(m_model->selectedName(), QString());
    QCOMPARE(m_model->selectedWinShow(), false);
    QCOMPARE(m_tasks->rowCount(), 0);
}

// Deleting through QML removes the record from the store and from the file, not only the row.
void TestPomodoroListModel::deletingTheSelectedRow()
{
    makeModels();
    m_model->loadAll();
    m_model->setSelectedIndex(1);
    QSignalSpy uuid(m_model.get(), &PomodoroListModel::selectedUuidChanged);
    call("pomodoroListModel.deletePomodoro(1)");
    QCOMPARE(m_model->rowCount(), 2);
    // After row 1 goes, the selection lands on row 0 and the first pomodoro's uuid is announced
    // once, so its tasks are shown.
    QCOMPARE(m_model->selectedIndex(), 0);
    QCOMPARE(uuid.size(), 1);
    QCOMPARE(uuid.takeFirst().value(0).toString(), m_uuids.at(0));
    QCOMPARE(taskNames(), QStringLiteral("first a,first b"));
    QCOMPARE(m_manager->findItem(m_uuids.at(1)), nullptr);
    QCOMPARE(pomodoros::reload(m_path).size(), 2);

    // A row outside the list deletes nothing.
    m_model->deletePomodoro(5);
    m_model->deletePomodoro(-1);
    QCOMPARE(m_manager->getAllItems().size(), 2);
    QCOMPARE(m_model->rowCount(), 2);
}

// Leaves one pomodoro, so deleting row 0 empties the list.
void TestPomodoroListModel::deletingTheLastRow()
{
    m_manager->deleteItem(m_uuids.at(1));
    m_manager->deleteItem(m_uuids.at(2));
    makeModels();
    m_model->loadAll();
    m_model->deletePomodoro(0);
    QCOMPARE(m_model->rowCount(), 0);
    // The index stays 0 although no row is left, while the name and the task model's uuid are
    // empty, so selectedIndex alone does not show that a row exists.
    QCOMPARE(m_model->selectedIndex(), 0);
    QCOMPARE(m_model->selectedName(), QString());
    QCOMPARE(m_tasks->pomodoroUuid(), QString());
    QCOMPARE(m_tasks->rowCount(), 0);
    QCOMPARE(pomodoros::reload(m_path).size(), 0);
}

// Deleting a row above the selection shifts the index up so it stays on the same record.
void TestPomodoroListModel::deletingARowAboveKeepsTheSelection()
{
    makeModels();
    m_model->loadAll();
    m_model->setSelectedIndex(2);
    QSignalSpy uuid(m_model.get(), &PomodoroListModel::selectedUuidChanged);
    QSignalSpy taskReset(m_tasks.get(), &QAbstractItemModel::modelReset);
    m_model->deletePomodoro(0);
    // The highlight stays on the same pomodoro, which its task list shows.
    QCOMPARE(m_model->selectedIndex(), 1);
    QCOMPARE(m_model->selectedName(), QStringLiteral("third"));
    // The uuid is announced again although unchanged, and the task model, handed the uuid it
    // already shows, does not reset.
    QCOMPARE(uuid.size(), 1);
    QCOMPARE(uuid.takeFirst().value(0).toString(), m_uuids.at(2));
    QCOMPARE(taskReset.size(), 0);
    QCOMPARE(taskNames(), QStringLiteral("third a,third b"));

    // A row below it changes nothing of the selection.
    m_model->setSelectedIndex(0);
    uuid.clear();
    // Row 1 lies below the selected row 0, so the index stays and no uuid is announced.
    m_model->deletePomodoro(1);
    QCOMPARE(m_model->selectedIndex(), 0);
    QCOMPARE(uuid.size(), 0);
}

void TestPomodoroListModel::updateRefreshesTheRow()
{
    makeModels();
    m_model->loadAll();
    // Sets the description straight on the stored record; updatePomodoro takes no description, so
    // the row must keep this value.
    m_manager->findItem(m_uuids.at(1))->description = "kept";
    QSignalSpy changed(m_model.get(), &QAbstractItemModel::dataChanged);
    QSignalSpy selection(m_model.get(), &PomodoroListModel::selectedNameChanged);
    // Same argument order as addPomodoro, with the row number first.
    call("pomodoroListModel.updatePomodoro(1, 'renamed', 2, 3, '07:00:00', 29, 6, 1, '2025/06/01 08:00:00',"
         " false, true, true, 3, 'Mono', '#ABCDEF', 70.5, 30, '#FEDCBA', 1)");
    QCOMPARE(value(1, Role::NameRole), QVariant("renamed"));
    QCOMPARE(value(1, Role::ExecutionTypeRole), QVariant(2));
    QCOMPARE(value(1, Role::CycleTypeRole), QVariant(3));
    QCOMPARE(value(1, Role::CycleTimeRole), QVariant("07:00:00"));
    QCOMPARE(value(1, Role::CycleDayRole), QVariant(29));
    QCOMPARE(value(1, Role::CycleWeekDayRole), QVariant(6));
    QCOMPARE(value(1, Role::CycleMonthRole), QVariant(1));
    QCOMPARE(value(1, Role::FixedDateTimeRole), QVariant("2025/06/01 08:00:00"));
    QCOMPARE(value(1, Role::AutoStartNextRole), QVariant(false));
    QCOMPARE(value(1, Role::BgColorRole), QVariant("#ABCDEF"));
    QCOMPARE(value(1, Role::BgOpacityRole), QVariant(70.5));
    QCOMPARE(value(1, Role::FontSizeRole), QVariant(30));
    QCOMPARE(value(1, Role::FontColorRole), QVariant("#FEDCBA"));
    QCOMPARE(value(1, Role::WinIndexRole), QVariant(1));
    // The description is not the editor's: the row keeps the stored one.
    QCOMPARE(value(1, Role::DescriptionRole), QVariant("kept"));
    // Every dataChanged names row 1 only; row 0 stays selected, so no selection notice follows.
    QVERIFY(!changed.isEmpty());
    for (const QList<QVariant>& change : qAsConst(changed))
        QCOMPARE(change.at(0).toModelIndex().row(), 1);
    QCOMPARE(selection.size(), 0);
    // The file gets the update too, including fields with no list role such as font family, popup
    // and advance minutes.
    const PomodoroItem stored = pomodoros::reload(m_path).value(1);
    QCOMPARE(stored.name, QStringLiteral("renamed"));
    QCOMPARE(stored.fontFamily, QStringLiteral("Mono"));
    QCOMPARE(stored.showPopup, true);
    QCOMPARE(stored.advanceMinutes, 3);
}

// The list model follows updates of a record, but not task additions.
void TestPomodoroListModel::storeUpdatesReachTheRow()
{
    makeModels();
    m_model->loadAll();
    m_manager->addTask(m_uuids.at(2), "third c", 10, "");
    QCOMPARE(value(2, Role::TasksCountRole), QVariant(2)); // task notices are not followed ...
    QSignalSpy changed(m_model.get(), &QAbstractItemModel::dataChanged);
    // Apart from the name, the arguments repeat the values the row already holds, so when the row
    // is refreshed only the name and the task count differ.
    m_manager->updateItem(m_uuids.at(2), "third!", 1, 0, "09:00:00", 1, 2, 3, "", true, true, false, 5,
        "系统默认", "#FFFFFF", 12.0, 14, "#000000", 0);
    QCOMPARE(value(2, Role::NameRole), QVariant("third!"));
    QCOMPARE(value(2, Role::TasksCountRole), QVariant(3)); // ... the next update brings the count
    // Only what differs is announced.
    QCOMPARE(changed.size(), 2); // name and tasksCount
}

// Two ways to hide a window: a temporary one from the store's UI notice, which touches only the
// row, and one from the page, which the store saves and announces.
void TestPomodoroListModel::temporaryAndLastingVisibility()
{
    makeModels();
    m_model->loadAll();
    QSignalSpy winShow(m_model.get(), &PomodoroListModel::selectedWinShowChanged);
    QSignalSpy shown(m_manager.get(), &PomodoroManager::noticeShowItem);

    // Hidden by the window until the next start: the row follows, the file does not.
    emit m_manager->noticeUiShowItem(m_uuids.at(0), false);
    QCOMPARE(value(0, Role::WinShowRole), QVariant(false));
    QCOMPARE(m_model->selectedWinShow(), false);
    QCOMPARE(winShow.size(), 1);
    QCOMPARE(shown.size(), 0);
    // The file still says shown, and a new model reading the same store shows it too, so the hide
    // lived only in the first model's row.
    QCOMPARE(pomodoros::reload(m_path).value(0).winShow, true);
    PomodoroListModel restarted(m_manager.get());
    restarted.loadAll();
    QCOMPARE(restarted.data(restarted.index(0), Role::WinShowRole), QVariant(true));

    // Hidden from the page: saved.
    call("pomodoroListModel.selectedIndex = 1");
    winShow.clear();
    // Row 1 was selected first; writing selectedWinShow goes to the store, which saves and emits
    // noticeShowItem with that uuid, and the row follows.
    call("pomodoroListModel.selectedWinShow = false");
    QCOMPARE(value(1, Role::WinShowRole), QVariant(false));
    QCOMPARE(winShow.size(), 1);
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.takeFirst().value(0).toString(), m_uuids.at(1));
    QCOMPARE(pomodoros::reload(m_path).value(1).winShow, false);
}

// get() hands QML the whole record, including fields that have no role.
void TestPomodoroListModel::getExposesTheWholeRecord()
{
    makeModels();
    m_model->loadAll();
    // Sets the fields without roles to known values through the store first.
    m_manager->updateItem(m_uuids.at(1), "second", 1, 0, "09:00:00", 1, 0, 0, "", true, true, true, 8,
        "Noto Serif", "#FFFFFF", 12, 14, "#000000", 0);
    QCOMPARE(call("pomodoroListModel.get(1).fontFamily"), QVariant("Noto Serif"));
    QCOMPARE(call("pomodoroListModel.get(1).showPopup"), QVariant(true));
    QCOMPARE(call("pomodoroListModel.get(1).playSound"), QVariant(true));
    QCOMPARE(call("pomodoroListModel.get(1).advanceMinutes"), QVariant(8));
    QCOMPARE(call("pomodoroListModel.get(1).tasks.length"), QVariant(2));
    QCOMPARE(call("pomodoroListModel.get(1).tasks[1].name"), QVariant("second b"));
    QCOMPARE(call("pomodoroListModel.get(1).tasks[1].durations"), QVariant(5));
    // A row past the end, or a negative one, gives an empty record instead of an error.
    QCOMPARE(call("pomodoroListModel.get(7).uuid"), QVariant(QString()));
    QCOMPARE(m_model->get(-1).uuid, QString());
}

// Task edits from QML go through the store for the selected pomodoro, and the rows follow its
// notices.
void TestPomodoroListModel::taskRowsFollowTheStore()
{
    makeModels();
    m_model->loadAll();
    QSignalSpy added(m_manager.get(), &PomodoroManager::noticeAddTask);
    call("pomodoroTaskListModel.addTask('写作', 45, '草稿')");
    QCOMPARE(added.size(), 1);
    // The new task is appended after the two from init(), so the notice gives index 2.
    QCOMPARE(added.takeFirst(), QVariantList({ m_uuids.at(0), 2 }));
    QCOMPARE(taskNames(), QStringLiteral("first a,first b,写作"));
    const PomodoroTask task = m_manager->getItem(m_uuids.at(0)).tasks.value(2);
    QCOMPARE(m_tasks->data(m_tasks->index(2), TaskRole::UuidRole), QVariant(task.uuid));
    QCOMPARE(m_tasks->data(m_tasks->index(2), TaskRole::TaskDurationRole), QVariant(45));
    QCOMPARE(m_tasks->data(m_tasks->index(2), TaskRole::TaskDescriptionRole), QVariant("草稿"));

    // Edits pass both the row and the task's uuid; the store looks the task up by uuid.
    m_tasks->updateTask(2, task.uuid, "写作!", 50, "终稿");
    QCOMPARE(taskNames(), QStringLiteral("first a,first b,写作!"));
    QCOMPARE(m_tasks->data(m_tasks->index(2), TaskRole::TaskDurationRole), QVariant(50));
    QCOMPARE(pomodoros::reload(m_path).value(0).tasks.value(2).desc, QStringLiteral("终稿"));

    const QString firstTask = m_manager->getItem(m_uuids.at(0)).tasks.value(0).uuid;
    // Removing the first task shifts the rest up, in the rows and in the file.
    m_tasks->removeTask(0, firstTask);
    QCOMPARE(taskNames(), QStringLiteral("first b,写作!"));
    QCOMPARE(pomodoros::reload(m_path).value(0).tasks.size(), 2);
}

// Task edits the store rejects must leave the rows as they were.
void TestPomodoroListModel::taskEditsTheStoreRefusesLeaveRows()
{
    makeModels();
    // No pomodoro chosen yet: adding does nothing.
    m_tasks->addTask("x", 5, "");
    QCOMPARE(m_tasks->rowCount(), 0);

    m_model->loadAll();
    const QString before = taskNames();
    const QString otherTask = m_manager->getItem(m_uuids.at(1)).tasks.value(0).uuid;
    // A task of another pomodoro, or none at all: the store refuses, the rows stay true to it.
    m_tasks->updateTask(0, otherTask, "wrong", 1, "");
    m_tasks->updateTask(0, "missing", "wrong", 1, "");
    m_tasks->removeTask(1, otherTask);
    QCOMPARE(taskNames(), before);
    QCOMPARE(m_manager->getItem(m_uuids.at(1)).tasks.size(), 2);

    // A stale row number still edits the row of that task.
    const QString secondTask = m_manager->getItem(m_uuids.at(0)).tasks.value(1).uuid;
    m_tasks->updateTask(0, secondTask, "first B", 6, "");
    QCOMPARE(taskNames(), QStringLiteral("first a,first B"));
}

QTEST_MAIN(TestPomodoroListModel)
#include "tst_pomodorolistmodel.moc"

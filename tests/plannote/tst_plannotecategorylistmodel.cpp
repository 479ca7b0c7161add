/*
 * Tests the category list model over a real store: each test gets a new temporary SQLite file with
 * the clock at noon on Thursday, and makeModel builds the model with QAbstractItemModelTester
 * watching it and logs the three selection signals as text in m_signals. Tests fill the store or
 * drive the model through add, rename, remove and setSelectedIndex, then check rows, roles and the
 * exact order of the logged signals. Plans added, moved or deleted through the manager change the
 * counts without a reload, so the model follows the store. cleanup destroys the tester, then the
 * model, then the store, since each one uses the next.
 */
#include "planfixture.h"
#include "plannotecategorylistmodel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

using namespace plans;
using Role = PlanNoteCategoryListModel::Role;

class TestPlanNoteCategoryListModel : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void roleNames();
    void loadSelectsTheFirstRow();
    void addingTheFirstCategorySelectsIt();
    void addingAnExistingNameChangesNothing();
    void renameFollowsTheStore();
    void removeMovesTheSelection_data();
    void removeMovesTheSelection();
    void removingTheOnlyCategory();
    void tasksCountCountsToday();
    void tasksCountMovesOnAtMidnight();

private:
    void makeModel();
    // Reads one role of one row through the model's public data().
    QVariant value(int row, Role role) const { return m_model->data(m_model->index(row), role); }
    // The selection signals in the order they came, with the id where one is carried.
    QStringList selectionSignals() const;

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<Store> m_store;
    std::unique_ptr<PlanNoteCategoryListModel> m_model;
    std::unique_ptr<QAbstractItemModelTester> m_tester;
    // Entries look like "index 0", "name work", "id 3", in the order the signals came.
    QStringList m_signals;
};

void TestPlanNoteCategoryListModel::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_store = std::make_unique<Store>(m_dir->path(), noonOf(thursday()));
    QVERIFY(m_store->manager->initialize());
    // The model is not built here, so a test can fill the store first.
    m_signals.clear();
}

void TestPlanNoteCategoryListModel::cleanup()
{
    m_tester.reset();
    m_model.reset();
    m_store.reset();
}

void TestPlanNoteCategoryListModel::makeModel()
{
    m_model = std::make_unique<PlanNoteCategoryListModel>(m_store->manager.get());
    m_tester = std::make_unique<QAbstractItemModelTester>(
        m_model.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    // The index and name entries read the getter when the signal comes; the id entry takes the id
    // the signal carries.
    connect(m_model.get(), &PlanNoteCategoryListModel::selectedIndexChanged, this,
        [this] { m_signals << QStringLiteral("index %1").arg(m_model->selectedIndex()); });
    connect(m_model.get(), &PlanNoteCategoryListModel::selectedNameChanged, this,
        [this] { m_signals << QStringLiteral("name ") + m_model->selectedName(); });
    connect(m_model.get(), &PlanNoteCategoryListModel::selectedIdChanged, this,
        [this](qlonglong id) { m_signals << QStringLiteral("id %1").arg(id); });
}

void TestPlanNoteCategoryListModel::roleNames()
{
    makeModel();
    const QHash<int, QByteArray> roles = m_model->roleNames();
    QCOMPARE(roles.value(Qt::UserRole + 1), QByteArray("uuid"));
    QCOMPARE(roles.value(Qt::UserRole + 2), QByteArray("name"));
    QCOMPARE(roles.value(Qt::UserRole + 3), QByteArray("tasksCount"));
    // Before any load nothing is selected: both index and id are -1.
    QCOMPARE(m_model->selectedIndex(), -1);
    QCOMPARE(m_model->selectedId(), -1);
    QVERIFY(QMetaType::type("PlanNoteCategory") != QMetaType::UnknownType);
    QVERIFY(QMetaType::type("PlanNoteItem") != QMetaType::UnknownType);
}

void TestPlanNoteCategoryListModel::loadSelectsTheFirstRow()
{
    // Rows come in the order added: work is row 0, home is row 1.
    qlonglong work = -1;
    QVERIFY(m_store->manager->addCategory(QStringLiteral("work"), &work));
    QVERIFY(m_store->manager->addCategory(QStringLiteral("home")));
    QVERIFY(m_store->manager->addPlan(QStringLiteral("today"), thursday(), work));
    QVERIFY(m_store->manager->addPlan(QStringLiteral("tomorrow"), friday(), work));
    makeModel();
    QSignalSpy reset(m_model.get(), &QAbstractItemModel::modelReset);

    m_model->loadCategories();
    QCOMPARE(reset.count(), 1);
    QCOMPARE(m_model->rowCount(), 2);
    QCOMPARE(value(0, Role::UuidRole).toLongLong(), work);
    QCOMPARE(value(0, Role::NameRole).toString(), QStringLiteral("work"));
    // Only Thursday's plan counts for work; Friday's "tomorrow" does not.
    QCOMPARE(value(0, Role::TasksCountRole).toInt(), 1);
    QCOMPARE(value(1, Role::NameRole).toString(), QStringLiteral("home"));
    QCOMPARE(value(1, Role::TasksCountRole).toInt(), 0);
    // Loading selects row 0 and reports index, then name, then id.
    QCOMPARE(m_signals, QStringList({ "index 0", "name work", QStringLiteral("id %1").arg(work) }));
}

void TestPlanNoteCategoryListModel::addingTheFirstCategorySelectsIt()
{
    makeModel();
    m_model->loadCategories();
    // Loading an empty store selects nothing and emits none of the three signals.
    QVERIFY(m_signals.isEmpty());
    QSignalSpy inserted(m_model.get(), &QAbstractItemModel::rowsInserted);

    // The first category added to an empty model is selected at once, with all three signals.
    m_model->add(QStringLiteral("学习"));
    QCOMPARE(inserted.count(), 1);
    const qlonglong id = value(0, Role::UuidRole).toLongLong();
    // UuidRole carries the category's numeric id, which is positive once stored.
    QVERIFY(id > 0);
    QCOMPARE(m_signals, QStringList({ "index 0", "name 学习", QStringLiteral("id %1").arg(id) }));
    QCOMPARE(m_model->selectedId(), id);

    m_signals.clear();
    m_model->add(QStringLiteral("运动"));
    QCOMPARE(m_model->rowCount(), 2);
    QCOMPARE(value(1, Role::TasksCountRole).toInt(), 0);
    // A later add leaves the selection on row 0 and emits no selection signal.
    QVERIFY(m_signals.isEmpty());
}

void TestPlanNoteCategoryListModel::addingAnExistingNameChangesNothing()
{
    makeModel();
    m_model->add(QStringLiteral("work"));
    m_signals.clear();
    QSignalSpy inserted(m_model.get(), &QAbstractItemModel::rowsInserted);
    // A second category with the same name is neither inserted nor announced.
    m_model->add(QStringLiteral("work"));
    QCOMPARE(inserted.count(), 0);
    QCOMPARE(m_model->rowCount(), 1);
    QVERIFY(m_signals.isEmpty());
}

void TestPlanNoteCategoryListModel::renameFollowsTheStore()
{
    makeModel();
    m_model->add(QStringLiteral("one"));
    m_model->add(QStringLiteral("two"));
    const qlonglong two = value(1, Role::UuidRole).toLongLong();
    m_signals.clear();
    QSignalSpy changed(m_model.get(), &QAbstractItemModel::dataChanged);

    // Renaming row 1 changes that row with one dataChanged, while selectedNameChanged still fires
    // for the selected row 0, "one".
    m_model->rename(1, two, QStringLiteral("zwei"));
    QCOMPARE(value(1, Role::NameRole).toString(), QStringLiteral("zwei"));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(m_signals, QStringList { "name one" });
    QCOMPARE(m_store->manager->getCategories().at(1).name, QStringLiteral("zwei"));

    // Refused by the store: the row keeps its name, the page still hears of it.
    m_model->rename(1, two, QStringLiteral("one"));
    QCOMPARE(value(1, Role::NameRole).toString(), QStringLiteral("zwei"));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(m_signals.size(), 2);
}

void TestPlanNoteCategoryListModel::removeMovesTheSelection_data()
{
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("removed");
    QTest::addColumn<int>("expectedIndex");
    QTest::addColumn<QString>("expectedName");

    // Rows are a, b, c: removing c while it is selected moves the selection to row 0, "a";
    // removing a while selected leaves index 0, now "b".
    QTest::newRow("the selected row") << 2 << 2 << 0 << "a";
    QTest::newRow("the first row while it is selected") << 0 << 0 << 0 << "b";
    // Removing c while b (row 1) is selected keeps index 1; removing a while c (row 2) is selected
    // moves the index to 1 so that c stays selected.
    QTest::newRow("a row after the selection") << 1 << 2 << 1 << "b";
    QTest::newRow("a row before the selection keeps the category") << 2 << 0 << 1 << "c";
}

void TestPlanNoteCategoryListModel::removeMovesTheSelection()
{
    QFETCH(int, selected);
    QFETCH(int, removed);
    QFETCH(int, expectedIndex);
    QFETCH(QString, expectedName);

    makeModel();
    for (const char* name : { "a", "b", "c" })
        m_model->add(QString::fromLatin1(name));
    // The selection is set and the removed id read before the spy starts, so only the removal is
    // counted.
    m_model->setSelectedIndex(selected);
    const qlonglong removedId = value(removed, Role::UuidRole).toLongLong();
    QSignalSpy removedRows(m_model.get(), &QAbstractItemModel::rowsRemoved);

    m_model->remove(removed, removedId);
    QCOMPARE(removedRows.count(), 1);
    QCOMPARE(m_model->rowCount(), 2);
    QCOMPARE(m_model->selectedIndex(), expectedIndex);
    QCOMPARE(m_model->selectedName(), expectedName);
    // selectedId must match the id of the row now selected.
    QCOMPARE(m_model->selectedId(), value(expectedIndex, Role::UuidRole).toLongLong());
}

void TestPlanNoteCategoryListModel::removingTheOnlyCategory()
{
    makeModel();
    m_model->add(QStringLiteral("only"));
    const qlonglong id = m_model->selectedId();
    QVERIFY(m_store->manager->addPlan(QStringLiteral("p"), thursday(), id));
    m_signals.clear();

    m_model->remove(0, id);
    QCOMPARE(m_model->rowCount(), 0);
    // Removing the last row leaves index 0 with an empty name and id 0, not the -1 seen before any
    // load.
    QCOMPARE(m_signals, QStringList({ "index 0", "name ", "id 0" }));
    QCOMPARE(m_model->selectedIndex(), 0);
    QCOMPARE(m_model->selectedId(), 0);
    QVERIFY(m_model->selectedName().isEmpty());
    // The category's plans go with it.
    QVERIFY(m_store->manager->getPlans(false, thursday()).isEmpty());

    // An id that no row holds leaves the rows alone.
    m_model->add(QStringLiteral("again"));
    // Row 0 does not hold id 4242, so nothing is removed.
    m_model->remove(0, 4242);
    QCOMPARE(m_model->rowCount(), 1);
}

void TestPlanNoteCategoryListModel::tasksCountCountsToday()
{
    makeModel();
    m_model->add(QStringLiteral("work"));
    m_model->add(QStringLiteral("home"));
    const qlonglong work = value(0, Role::UuidRole).toLongLong();
    const qlonglong home = value(1, Role::UuidRole).toLongLong();

    PlanNoteItem today;
    // A plan with status 2 and progress 100 still counts toward today's total.
    QVERIFY(m_store->manager->addPlan(QStringLiteral("today"), thursday(), work, 2, 100, &today));
    QCOMPARE(value(0, Role::TasksCountRole).toInt(), 1);
    QVERIFY(m_store->manager->addPlan(QStringLiteral("tomorrow"), friday(), work));
    QCOMPARE(value(0, Role::TasksCountRole).toInt(), 1);

    // Moving today's plan to home moves the count from row 0 to row 1; deleting it drops row 1 to
    // 0.
    QVERIFY(m_store->manager->updatePlan(today.id, QStringLiteral("today"), 2, 100, home));
    QCOMPARE(value(0, Role::TasksCountRole).toInt(), 0);
    QCOMPARE(value(1, Role::TasksCountRole).toInt(), 1);
    QVERIFY(m_store->manager->deletePlan(today.id));
    QCOMPARE(value(1, Role::TasksCountRole).toInt(), 0);
}

void TestPlanNoteCategoryListModel::tasksCountMovesOnAtMidnight()
{
    makeModel();
    m_model->add(QStringLiteral("work"));
    const qlonglong work = value(0, Role::UuidRole).toLongLong();
    QVERIFY(m_store->manager->addPlan(QStringLiteral("today"), thursday(), work));
    QVERIFY(m_store->manager->addPlan(QStringLiteral("tomorrow 1"), friday(), work));
    QVERIFY(m_store->manager->addPlan(QStringLiteral("tomorrow 2"), friday(), work));
    QCOMPARE(value(0, Role::TasksCountRole).toInt(), 1);
    QSignalSpy changes(m_model.get(), &QAbstractItemModel::dataChanged);

    // Thirty seconds after midnight it is Friday; after checkPlanDate the two Friday plans are
    // today's and Thursday's plan is not.
    m_store->now = QDateTime(friday(), QTime(0, 0, 30));
    m_store->manager->checkPlanDate();
    QCOMPARE(value(0, Role::TasksCountRole).toInt(), 2);
    QVERIFY(!changes.isEmpty());
    // Argument 2 of dataChanged is the roles vector; the last change names only the count role.
    QCOMPARE(changes.last().at(2).value<QVector<int>>(), QVector<int> { Role::TasksCountRole });
}

QTEST_GUILESS_MAIN(TestPlanNoteCategoryListModel)
#include "tst_plannotecategorylistmodel.moc"

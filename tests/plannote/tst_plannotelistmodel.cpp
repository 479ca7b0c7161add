/*
 * Exercises PlanNoteListModel on a store that init seeds with plans from Thursday to Sunday in two
 * categories and one plan without a category, with the store clock at Thursday noon. Each test
 * picks a category with changeId and sometimes a day with changeDate, then reads rows through
 * value and rowNames. Writes go through the model (add, update, remove) or straight through the
 * manager, and the tests check that rows follow the store's signals without needless resets.
 * QAbstractItemModelTester checks every signal the model emits, so an inconsistent row notice
 * fails the running test.
 */
#include "planfixture.h"
#include "plannotelistmodel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

using namespace plans;
using Role = PlanNoteListModel::Role;

class TestPlanNoteListModel : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void roleNames();
    void rowsOfOneCategoryAndDay();
    void unchangedIdOrDateDoesNotReload();
    void weekendShowsFridayToSunday();
    void addAppendsThroughTheStore_data();
    void addAppendsThroughTheStore();
    void updateKeepsTheRowsCategory();
    void updateWithoutCategoryMovesThePlan();
    void storeChangesUpdateRowsInPlace();
    void removeFollowsTheStore();
    void todayMovesOnAtMidnight_data();
    void todayMovesOnAtMidnight();

private:
    // Reads one role of one row, so the assertions stay short.
    QVariant value(int row, Role role) const { return m_model->data(m_model->index(row), role); }
    // Collects NameRole of every row in row order, which lets one comparison check both filtering
    // and sorting.
    QStringList rowNames() const;

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<Store> m_store;
    std::unique_ptr<PlanNoteListModel> m_model;
    std::unique_ptr<QAbstractItemModelTester> m_tester;
    // Ids handed back by addCategory in init; they stay -1 only if that call fails.
    qlonglong m_work = -1;
    qlonglong m_home = -1;
};

void TestPlanNoteListModel::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // The fixed now makes "today" Thursday for every test unless a test moves m_store->now.
    m_store = std::make_unique<Store>(m_dir->path(), noonOf(thursday()));
    PlanNoteMananger* manager = m_store->manager.get();
    QVERIFY(manager->initialize());
    QVERIFY(manager->addCategory(QStringLiteral("work"), &m_work));
    QVERIFY(manager->addCategory(QStringLiteral("home"), &m_home));
    // Work gets one plan per day, added with Sunday first, so a list of several days shows the
    // model's day order rather than the insert order.
    QVERIFY(manager->addPlan(QStringLiteral("sun work"), sunday(), m_work));
    // Status 1 and progress 20 are non-default values that rowsOfOneCategoryAndDay reads back.
    QVERIFY(manager->addPlan(QStringLiteral("thu work"), thursday(), m_work, 1, 20));
    QVERIFY(manager->addPlan(QStringLiteral("fri work"), friday(), m_work));
    QVERIFY(manager->addPlan(QStringLiteral("sat work"), saturday(), m_work));
    QVERIFY(manager->addPlan(QStringLiteral("thu home"), thursday(), m_home));
    // Category 0 stands for no category; this is the only plan that changeId(0) lists on Thursday.
    QVERIFY(manager->addPlan(QStringLiteral("thu loose"), thursday(), 0));
    // Built after seeding; roleNames shows that until changeId is called categoryId is -1 and no
    // rows are listed.
    m_model = std::make_unique<PlanNoteListModel>(manager);
    m_tester = std::make_unique<QAbstractItemModelTester>(
        m_model.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
}

void TestPlanNoteListModel::cleanup()
{
    // The tester watches the model and goes first; the model holds the manager pointer from init,
    // so it is dropped before the store that owns the manager.
    m_tester.reset();
    m_model.reset();
    m_store.reset();
}

QStringList TestPlanNoteListModel::rowNames() const
{
    QStringList result;
    for (int row = 0; row < m_model->rowCount(); ++row)
        result << value(row, Role::NameRole).toString();
    return result;
}

void TestPlanNoteListModel::roleNames()
{
    const QHash<int, QByteArray> roles = m_model->roleNames();
    // Roles must sit at consecutive values from Qt::UserRole + 1 in this order, and the size check
    // rules out any extra role.
    const QList<QByteArray> expected { "id", "name", "scheduledTime", "playstatus", "progressPercent",
        "category", "createdAt", "updatedAt" };
    for (int i = 0; i < expected.size(); ++i)
        QCOMPARE(roles.value(Qt::UserRole + 1 + i), expected.at(i));
    QCOMPARE(roles.size(), expected.size());
    QCOMPARE(m_model->rowCount(), 0);
    QCOMPARE(m_model->categoryId(), -1);
}

void TestPlanNoteListModel::rowsOfOneCategoryAndDay()
{
    // No date was chosen, so the model shows today, Thursday, and only "thu work" matches both
    // filters.
    m_model->changeId(m_work);
    QCOMPARE(rowNames(), QStringList { "thu work" });
    QVERIFY(value(0, Role::IdRole).toLongLong() > 0);
    QCOMPARE(value(0, Role::ScheduledTimeRole).toDate(), thursday());
    QCOMPARE(value(0, Role::PlaystatusRole).toInt(), 1);
    QCOMPARE(value(0, Role::ProgressPercentRole).toInt(), 20);
    QCOMPARE(value(0, Role::CategoryRole).toLongLong(), m_work);
    // Both timestamps come back in UTC and equal to the store clock at insert time.
    QCOMPARE(value(0, Role::CreatedAtRole).toDateTime(), m_store->now.toUTC());
    QCOMPARE(value(0, Role::UpdatedAtRole).toDateTime(), m_store->now.toUTC());

    m_model->changeDate(noonOf(friday()));
    QCOMPARE(rowNames(), QStringList { "fri work" });
    // Category 0 on Friday: no loose plan has that day, so the list is empty.
    m_model->changeId(0);
    QCOMPARE(rowNames(), QStringList {});
    // An invalid date falls back to today, which brings "thu loose" back, and its category reads
    // as 0.
    m_model->changeDate(QDateTime());
    QCOMPARE(rowNames(), QStringList { "thu loose" });
    QCOMPARE(value(0, Role::CategoryRole).toLongLong(), 0);
}

void TestPlanNoteListModel::unchangedIdOrDateDoesNotReload()
{
    m_model->changeId(m_work);
    m_model->changeDate(noonOf(thursday()));
    QSignalSpy reset(m_model.get(), &QAbstractItemModel::modelReset);
    m_model->changeId(m_work);
    m_model->changeDate(noonOf(thursday()));
    QCOMPARE(reset.count(), 0);
    // One second later is a change although the day is still Thursday, so the comparison covers
    // the whole date-time and triggers one reset.
    m_model->changeDate(QDateTime(thursday(), QTime(12, 0, 1)));
    QCOMPARE(reset.count(), 1);
}

void TestPlanNoteListModel::weekendShowsFridayToSunday()
{
    m_model->changeId(m_work);
    m_model->changeDate(noonOf(saturday()));
    QCOMPARE(rowNames(), QStringList { "sat work" });

    QSignalSpy reset(m_model.get(), &QAbstractItemModel::modelReset);
    // The setting alone resets the model once; Saturday then lists Friday to Sunday in day order.
    m_store->settings->setWeekendPlanEnabled(true);
    QCOMPARE(reset.count(), 1);
    QCOMPARE(rowNames(), QStringList({ "fri work", "sat work", "sun work" }));
}

void TestPlanNoteListModel::addAppendsThroughTheStore_data()
{
    QTest::addColumn<QDate>("day");
    QTest::addColumn<bool>("listed");
    QTest::newRow("the day shown") << thursday() << true;
    QTest::newRow("another day") << friday() << false;
    // An invalid day makes add use the day currently shown, Thursday.
    QTest::newRow("no day: the day shown") << QDate() << true;
}

void TestPlanNoteListModel::addAppendsThroughTheStore()
{
    QFETCH(QDate, day);
    QFETCH(bool, listed);
    m_model->changeId(m_work);
    QSignalSpy inserted(m_model.get(), &QAbstractItemModel::rowsInserted);
    QSignalSpy added(m_store->manager.get(), &PlanNoteMananger::planAddedChanged);

    // Status 1 is stored as InProgress; the new plan takes the list's category m_work.
    m_model->add(QStringLiteral("new"), QDateTime(day, QTime(8, 0)), 1, 10);
    QCOMPARE(added.count(), 1);
    // The first argument of planAddedChanged is the new plan's id.
    const PlanNoteItem stored = m_store->manager->getPlan(added.first().first().toLongLong());
    QCOMPARE(stored.categoryId, m_work);
    QCOMPARE(stored.scheduledTime, day.isValid() ? day : thursday());
    QCOMPARE(stored.status, PlanNote::InProgress);
    // A row is inserted only when the plan's day is among those shown; the Friday plan is stored
    // but not listed.
    QCOMPARE(inserted.count(), listed ? 1 : 0);
    QCOMPARE(rowNames().contains(QStringLiteral("new")), listed);

    // A plan of another category, added elsewhere, is not listed here.
    QVERIFY(m_store->manager->addPlan(QStringLiteral("elsewhere"), thursday(), m_home));
    QVERIFY(!rowNames().contains(QStringLiteral("elsewhere")));
}

void TestPlanNoteListModel::updateKeepsTheRowsCategory()
{
    m_model->changeId(m_work);
    const qlonglong id = value(0, Role::IdRole).toLongLong();
    // The page passes a stale row: the plan's own row decides the category.
    m_model->update(3, id, QStringLiteral("renamed"), noonOf(monday()), 2, 100);
    const PlanNoteItem stored = m_store->manager->getPlan(id);
    QCOMPARE(stored.name, QStringLiteral("renamed"));
    QCOMPARE(stored.categoryId, m_work);
    QCOMPARE(stored.scheduledTime, thursday());
    QCOMPARE(value(0, Role::NameRole).toString(), QStringLiteral("renamed"));
    QCOMPARE(value(0, Role::PlaystatusRole).toInt(), 2);
}

void TestPlanNoteListModel::updateWithoutCategoryMovesThePlan()
{
    m_model->changeId(m_work);
    // Friday's first plan is not in Thursday's work list.
    const qlonglong otherDay = m_store->manager->getPlans(false, friday()).first().id;
    // Not a row of this list: no category to keep.
    m_model->update(5, otherDay, QStringLiteral("moved"), QDateTime(), 0, 0);
    // With no row of its own, the plan loses its category and reads as 0.
    QCOMPARE(m_store->manager->getPlan(otherDay).categoryId, 0);
    // Category -1 reads the same loose plans as 0, so the moved plan appears there.
    QCOMPARE(names(m_store->manager->getPlansByCategory(-1, friday())), QStringList { "moved" });
}

void TestPlanNoteListModel::storeChangesUpdateRowsInPlace()
{
    m_model->changeId(0);
    // Added through the manager, not the model; the row is appended in place.
    QVERIFY(m_store->manager->addPlan(QStringLiteral("second"), thursday(), 0));
    QCOMPARE(rowNames(), QStringList({ "thu loose", "second" }));
    const qlonglong first = value(0, Role::IdRole).toLongLong();
    QSignalSpy changed(m_model.get(), &QAbstractItemModel::dataChanged);
    QSignalSpy moved(m_model.get(), &QAbstractItemModel::rowsMoved);
    QSignalSpy reset(m_model.get(), &QAbstractItemModel::modelReset);

    // Only status and progress differ from the stored row; name and category 0 stay.
    QVERIFY(m_store->manager->updatePlan(first, QStringLiteral("thu loose"), 2, 100, 0));
    QCOMPARE(rowNames(), QStringList({ "thu loose", "second" }));
    QCOMPARE(value(0, Role::PlaystatusRole).toInt(), 2);
    QCOMPARE(value(0, Role::ProgressPercentRole).toInt(), 100);
    // One notice per role that changed.
    QCOMPARE(changed.count(), 2);
    // The third argument of dataChanged is the roles vector, and each notice names a single role.
    QCOMPARE(changed.at(0).at(2).value<QVector<int>>(), QVector<int> { Role::PlaystatusRole });
    QCOMPARE(changed.at(1).at(2).value<QVector<int>>(), QVector<int> { Role::ProgressPercentRole });
    QCOMPARE(moved.count() + reset.count(), 0);
}

void TestPlanNoteListModel::removeFollowsTheStore()
{
    m_model->changeId(m_work);
    m_model->changeDate(noonOf(saturday()));
    m_store->settings->setWeekendPlanEnabled(true);
    // With the weekend on, rows are Friday, Saturday, Sunday, so row 1 holds Saturday's plan.
    const qlonglong sat = value(1, Role::IdRole).toLongLong();
    QSignalSpy removed(m_model.get(), &QAbstractItemModel::rowsRemoved);
    QSignalSpy deleted(m_store->manager.get(), &PlanNoteMananger::planDeletedChagned);

    // The row argument 0 does not match the id; the removed row is 1, so the id decides which row
    // goes.
    m_model->remove(0, sat);
    QCOMPARE(deleted.count(), 1);
    QCOMPARE(removed.count(), 1);
    QCOMPARE(removed.first().at(1).toInt(), 1);
    QCOMPARE(rowNames(), QStringList({ "fri work", "sun work" }));
    // An id not in the list leaves the rows untouched.
    m_model->removeUi(4242);
    QCOMPARE(m_model->rowCount(), 2);
}

void TestPlanNoteListModel::todayMovesOnAtMidnight_data()
{
    QTest::addColumn<QDateTime>("shown"); // invalid: today, no day chosen yet
    QTest::addColumn<QDateTime>("after");
    QTest::addColumn<QDateTime>("shownBefore");
    QTest::addColumn<QDateTime>("shownAfter");
    QTest::addColumn<QStringList>("rows");
    const QTime midnight(0, 0);
    // With no chosen day, date stays invalid while shownDate moves from Thursday midnight to
    // Friday midnight; a chosen day equal to today moves to Friday noon and emits dateChanged; any
    // other chosen day stays.
    QTest::newRow("today, no day chosen") << QDateTime() << QDateTime() << QDateTime(thursday(), midnight)
                                          << QDateTime(friday(), midnight) << QStringList { "fri work" };
    QTest::newRow("today, chosen on the page") << noonOf(thursday()) << noonOf(friday()) << noonOf(thursday())
                                               << noonOf(friday()) << QStringList { "fri work" };
    QTest::newRow("another day stays") << noonOf(saturday()) << noonOf(saturday()) << noonOf(saturday())
                                       << noonOf(saturday()) << QStringList { "sat work" };
}

void TestPlanNoteListModel::todayMovesOnAtMidnight()
{
    QFETCH(QDateTime, shown);
    QFETCH(QDateTime, after);
    QFETCH(QDateTime, shownBefore);
    QFETCH(QDateTime, shownAfter);
    QFETCH(QStringList, rows);
    PlanNoteMananger* manager = m_store->manager.get();
    m_model->changeId(m_work);
    m_model->changeDate(shown);
    QSignalSpy dateChanges(m_model.get(), &PlanNoteListModel::dateChanged);
    QSignalSpy shownChanges(m_model.get(), &PlanNoteListModel::shownDateChanged);

    // A minute before midnight nothing moves; half a minute after, it does.
    m_store->now = QDateTime(thursday(), QTime(23, 59));
    // The manager's day check reaches the model; at 23:59 it is still Thursday.
    manager->checkPlanDate();
    QCOMPARE(dateChanges.count(), 0);
    QCOMPARE(m_model->date(), shown);
    QCOMPARE(m_model->shownDate(), shownBefore);
    QCOMPARE(shownChanges.count(), 0);
    m_store->now = QDateTime(friday(), QTime(0, 0, 30));
    manager->checkPlanDate();
    QCOMPARE(m_model->date(), after);
    // dateChanged fires only when the chosen date itself moved.
    QCOMPARE(dateChanges.count(), after == shown ? 0 : 1);
    QCOMPARE(m_model->shownDate(), shownAfter);
    QCOMPARE(shownChanges.count(), shownAfter == shownBefore ? 0 : 1);
    QCOMPARE(rowNames(), rows);
    // Plans added for the new day reach the moved list.
    QVERIFY(manager->addPlan(QStringLiteral("new fri work"), friday(), m_work));
    // The new Friday plan is listed only where the list followed today to Friday.
    QCOMPARE(rowNames().contains("new fri work"), rows.contains("fri work"));
}

QTEST_GUILESS_MAIN(TestPlanNoteListModel)
#include "tst_plannotelistmodel.moc"

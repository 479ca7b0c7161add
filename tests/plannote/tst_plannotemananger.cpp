/*
 * Tests PlanNoteMananger against a SQLite file in a fresh temporary folder, with the store clock
 * starting at Thursday noon and moved by assigning m_store->now. A test normally calls initialize
 * first; it creates or upgrades the tables, records the day and may copy unfinished plans to
 * today, and m_store->open() followed by initialize plays the program's next start on the same
 * files. RawConnection is a second, separate connection used to plant older tables, triggers and
 * locks and to read the stored text. Results are checked through return values and signals: change
 * signals on success, writeFailed when storage refuses a write, and databaseInitialized with the
 * outcome of initialize.
 */
#include "planfixture.h"

#include <QDir>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

#include <unistd.h>

using namespace plans;

class TestPlanNoteMananger : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void firstStartCreatesEverything();
    void olderFileGetsTheStarAndTheIndexes();
    void dayRule_data();
    void dayRule();
    void plansWithoutCategory();
    void storedForms();
    void categoryOperations();
    void planOperations();
    void namesRoundTrip_data();
    void namesRoundTrip();
    void deleteCategoryIsOneTransaction();
    void foreignKeysAreEnforced();
    void carryOver_data();
    void carryOver();
    void carryOverOncePerDayAcrossMidnight();
    void carryOverSkipsWhatTodayHas();
    void damagedFileIsKeptAside_data();
    void damagedFileIsKeptAside();
    void firstWriteOfASessionKeepsADailyCopy();
    void committedWritesOutliveTheProcess();
    void lockedDatabase();
    void lockedAtStartIsNotDamage();
    void unopenableDatabase();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<Store> m_store;
    // Shortcut to the manager that the store owns; tests that reset or reopen the store read it
    // again through this.
    PlanNoteMananger* manager() const { return m_store->manager.get(); }
    PlanNoteCommon* settings() const { return m_store->settings.get(); }
};

void TestPlanNoteMananger::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // The manager is not initialized here, so a test can prepare the file before the first
    // initialize.
    m_store = std::make_unique<Store>(m_dir->path(), noonOf(thursday()));
}

void TestPlanNoteMananger::cleanup()
{
    // The store goes before the folder so the database is closed before QTemporaryDir deletes its
    // files.
    m_store.reset();
    m_dir.reset();
}

void TestPlanNoteMananger::firstStartCreatesEverything()
{
    QSignalSpy initialized(manager(), &PlanNoteMananger::databaseInitialized);
    QSignalSpy added(manager(), &PlanNoteMananger::planAddedChanged);
    // Auto-add is on, yet a first start has no last plan date, so nothing is copied and no plan is
    // added.
    settings()->setAutoAddUnfinishedTasks(true);
    QVERIFY(!settings()->lastPlanDate().isValid());

    QVERIFY(manager()->initialize());
    QCOMPARE(initialized.count(), 1);
    // The signal's argument is the success flag of initialize.
    QCOMPARE(initialized.first().first().toBool(), true);
    QVERIFY(QFileInfo::exists(m_store->dbPath));
    // Initialize records today as the last plan date.
    QCOMPARE(settings()->lastPlanDate(), thursday());
    QCOMPARE(added.count(), 0);

    RawConnection raw(m_store->dbPath);
    // Names starting with sqlite_ are SQLite's own tables, such as the sequence table that
    // AUTOINCREMENT creates, so only the application's tables and indexes are compared.
    const QVariantList objects
        = raw.column(QStringLiteral("SELECT name FROM sqlite_master WHERE type IN ('table', 'index') "
                                    "AND name NOT LIKE 'sqlite_%' ORDER BY name"));
    QCOMPARE(objects,
        QVariantList({ "categories", "idx_plans_category", "idx_plans_category_day", "idx_plans_scheduled",
            "idx_plans_status", "plans" }));
}

void TestPlanNoteMananger::olderFileGetsTheStarAndTheIndexes()
{
    {
        RawConnection raw(m_store->dbPath);
        QVERIFY(
            raw.exec(QStringLiteral("CREATE TABLE categories ( id INTEGER PRIMARY KEY AUTOINCREMENT, name "
                                    "TEXT NOT NULL UNIQUE, created_at TEXT NOT NULL)")));
        QVERIFY(raw.exec(QStringLiteral(
            "CREATE TABLE plans ( id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL, scheduled_time "
            "TEXT "
            "NOT NULL, status INTEGER NOT NULL, progress_percent INTEGER NOT NULL, category_id INTEGER, "
            "created_at TEXT NOT NULL, updated_at TEXT NOT NULL, FOREIGN KEY(category_id) REFERENCES "
            "categories(id) ON DELETE SET NULL)")));
        QVERIFY(
            raw.exec(QStringLiteral("INSERT INTO plans(name, scheduled_time, status, progress_percent, "
                                    "category_id, created_at, updated_at) VALUES('old', '2025-03-06', 1, 40, "
                                    "NULL, '2025-03-01T08:00:00Z', '2025-03-01T08:00:00Z')")));
    }
    // The upgrade keeps the old row: it is found on its day, reads as unstarred and keeps its
    // progress of 40.
    QVERIFY(manager()->initialize());

    const QList<PlanNoteItem> found = manager()->getPlans(false, thursday());
    QCOMPARE(found.size(), 1);
    QCOMPARE(found.first().name, QStringLiteral("old"));
    QCOMPARE(found.first().isStarred, false);
    QCOMPARE(found.first().progressPercent, 40);
    // Starring works after the upgrade, so the star column exists.
    QVERIFY(manager()->setPlanStarred(found.first().id, true));
    QCOMPARE(manager()->getPlan(found.first().id).isStarred, true);

    RawConnection raw(m_store->dbPath);
    // Two of the indexes a first start creates are also added to the upgraded file.
    QCOMPARE(raw.value(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type='index' AND name IN "
                                      "('idx_plans_scheduled', 'idx_plans_category_day')"))
                 .toInt(),
        2);
}

void TestPlanNoteMananger::dayRule_data()
{
    QTest::addColumn<bool>("weekend");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QStringList>("expected");

    // One plan a day, named after its day, in the category under test.
    QTest::newRow("Thursday, weekend on") << true << thursday() << QStringList { "thu" };
    // Friday, Saturday and Sunday with the weekend on each give the same three-day list in day
    // order; other days give one day.
    QTest::newRow("Friday, weekend on") << true << friday() << QStringList { "fri", "sat", "sun" };
    QTest::newRow("Saturday, weekend on") << true << saturday() << QStringList { "fri", "sat", "sun" };
    QTest::newRow("Sunday, weekend on") << true << sunday() << QStringList { "fri", "sat", "sun" };
    QTest::newRow("Monday, weekend on") << true << monday() << QStringList { "mon" };
    QTest::newRow("Friday, weekend off") << false << friday() << QStringList { "fri" };
    QTest::newRow("Saturday, weekend off") << false << saturday() << QStringList { "sat" };
    QTest::newRow("Sunday, weekend off") << false << sunday() << QStringList { "sun" };
    // A day with no plans in either category gives an empty list.
    QTest::newRow("a day without plans") << true << QDate(2025, 3, 12) << QStringList {};
}

void TestPlanNoteMananger::dayRule()
{
    QFETCH(bool, weekend);
    QFETCH(QDate, date);
    QFETCH(QStringList, expected);

    QVERIFY(manager()->initialize());
    qlonglong work = -1;
    qlonglong home = -1;
    QVERIFY(manager()->addCategory(QStringLiteral("work"), &work));
    QVERIFY(manager()->addCategory(QStringLiteral("home"), &home));
    // Added from Monday back to Thursday, so the order read is the day's, not the insert's.
    const QStringList dayNames { "mon", "sun", "sat", "fri", "thu" };
    for (int i = 0; i < dayNames.size(); ++i) {
        // i runs 0 to 4, so the days go Monday, Sunday, Saturday, Friday, Thursday, each with a
        // work plan and a home plan.
        QVERIFY(manager()->addPlan(dayNames.at(i), monday().addDays(-i), work));
        QVERIFY(manager()->addPlan(QStringLiteral("home ") + dayNames.at(i), monday().addDays(-i), home));
    }

    settings()->setWeekendPlanEnabled(weekend);
    QCOMPARE(names(manager()->getPlansByCategory(work, date)), expected);

    QStringList both;
    for (const QString& name : expected)
        both << name;
    // getPlans takes the weekend flag as an argument and covers both categories, hence twice the
    // expected rows.
    const QList<PlanNoteItem> all = manager()->getPlans(weekend, date);
    QCOMPARE(all.size(), expected.size() * 2);
    for (const PlanNoteItem& plan : all)
        QVERIFY2(expected.contains(plan.name) || expected.contains(plan.name.mid(5)), qPrintable(plan.name));
    for (int i = 1; i < all.size(); ++i)
        QVERIFY(all.at(i - 1).scheduledTime <= all.at(i).scheduledTime);

    // Friday to Sunday have dayOfWeek 5 to 7, so daysShown gives three days only with the weekend
    // on and one day otherwise.
    QCOMPARE(PlanNoteMananger::daysShown(weekend, date).size(), weekend && date.dayOfWeek() >= 5 ? 3 : 1);
    // Today's list is never a weekend.
    m_store->now = noonOf(date);
    const QStringList today = names(manager()->getTodayPlans(work));
    // Today's list covers one day even at the weekend; from Monday, Saturday's daysTo is -2, which
    // picks dayNames[2], "sat".
    QCOMPARE(
        today, expected.isEmpty() ? QStringList() : QStringList { dayNames.at(monday().daysTo(date) * -1) });
}

void TestPlanNoteMananger::plansWithoutCategory()
{
    QVERIFY(manager()->initialize());
    qlonglong work = -1;
    QVERIFY(manager()->addCategory(QStringLiteral("work"), &work));
    QVERIFY(manager()->addPlan(QStringLiteral("filed"), thursday(), work));
    QVERIFY(manager()->addPlan(QStringLiteral("loose 0"), thursday(), 0));
    // Both 0 and -1 mean no category when the manager writes the plan.
    QVERIFY(manager()->addPlan(QStringLiteral("loose -1"), thursday(), -1));
    // A row an older version stored with -1 as its category.
    RawConnection raw(m_store->dbPath);
    QVERIFY(
        raw.exec(QStringLiteral("INSERT INTO plans(name, scheduled_time, status, progress_percent, "
                                "category_id, created_at, updated_at) VALUES('legacy', '2025-03-06', 0, 0, "
                                "-1, '2025-03-01T08:00:00Z', '2025-03-01T08:00:00Z')")));

    const QStringList loose { "loose 0", "loose -1" };
    // Reading category 0 or -1 gives the same two plans and leaves out the hand-written -1 row.
    QCOMPARE(names(manager()->getPlansByCategory(0, thursday())), loose);
    QCOMPARE(names(manager()->getPlansByCategory(-1, thursday())), loose);
    QCOMPARE(names(manager()->getTodayPlans(0)), loose);
    QCOMPARE(names(manager()->getPlansByCategory(work, thursday())), QStringList { "filed" });
    // getPlans lists all four Thursday plans, the hand-written one included.
    QCOMPARE(names(manager()->getPlans(false, thursday())),
        QStringList({ "filed", "loose 0", "loose -1", "legacy" }));
    for (const PlanNoteItem& plan : manager()->getPlansByCategory(0, thursday()))
        QCOMPARE(plan.categoryId, 0);
    // The two plans the manager wrote are stored with NULL; the hand-written row keeps its -1.
    QCOMPARE(raw.value(QStringLiteral("SELECT count(*) FROM plans WHERE category_id IS NULL")).toInt(), 2);
}

void TestPlanNoteMananger::storedForms()
{
    // 9:30:15 at UTC+8 is 01:30:15 UTC, which is how the times are expected in the file.
    m_store->now = QDateTime(thursday(), QTime(9, 30, 15), Qt::OffsetFromUTC, 8 * 3600);
    QVERIFY(manager()->initialize());
    qlonglong work = -1;
    QVERIFY(manager()->addCategory(QStringLiteral("work"), &work));
    PlanNoteItem out;
    // Status 2 is Completed, and out is filled with the stored plan including its new id.
    QVERIFY(manager()->addPlan(QStringLiteral("plan"), friday(), work, 2, 100, &out));
    QVERIFY(out.id > 0);
    QCOMPARE(out.status, PlanNote::Completed);
    QCOMPARE(out.progressPercent, 100);
    // QDateTime equality compares instants, so the offset clock equals the time as stored.
    QCOMPARE(out.createdAt, m_store->now);

    RawConnection raw(m_store->dbPath);
    // Times are stored as ISO text in UTC with a trailing Z.
    QCOMPARE(raw.value(QStringLiteral("SELECT created_at FROM categories")).toString(),
        QStringLiteral("2025-03-06T01:30:15Z"));
    // The day is stored as an ISO date, numbers as integers, and is_starred defaults to 0.
    QCOMPARE(raw.column(
                 QStringLiteral("SELECT scheduled_time || '|' || status || '|' || progress_percent || '|' || "
                                "category_id || '|' || created_at || '|' || updated_at || '|' || is_starred "
                                "FROM plans")),
        QVariantList {
            QStringLiteral("2025-03-07|2|100|%1|2025-03-06T01:30:15Z|2025-03-06T01:30:15Z|0").arg(work) });

    const PlanNoteItem read = manager()->getPlan(out.id);
    QCOMPARE(read.scheduledTime, friday());
    QCOMPARE(read.createdAt, m_store->now);
    QCOMPARE(read.categoryId, work);

    // A day written as a date-time by hand still reads as its day.
    QVERIFY(raw.exec(
        QStringLiteral("UPDATE plans SET scheduled_time='2025-03-07T10:00:00' WHERE id=?"), { out.id }));
    // Text holding a date and a time still reads as its date part.
    QCOMPARE(manager()->getPlan(out.id).scheduledTime, friday());
    QVERIFY(raw.exec(QStringLiteral("UPDATE plans SET scheduled_time='soon' WHERE id=?"), { out.id }));
    // Text that is not a date reads as an invalid QDate, not as an error.
    QVERIFY(!manager()->getPlan(out.id).scheduledTime.isValid());
    // An unknown id returns an item whose id is -1.
    QCOMPARE(manager()->getPlan(4242).id, -1);
}

void TestPlanNoteMananger::categoryOperations()
{
    QVERIFY(manager()->initialize());
    QSignalSpy changed(manager(), &PlanNoteMananger::categoriesChanged);
    QSignalSpy plansChanged(manager(), &PlanNoteMananger::plansChanged);
    QSignalSpy failed(manager(), &PlanNoteMananger::writeFailed);

    qlonglong first = -1;
    qlonglong second = -1;
    QVERIFY(manager()->addCategory(QStringLiteral("one"), &first));
    QVERIFY(manager()->addCategory(QStringLiteral("two"), &second));
    // The id out-argument is optional.
    QVERIFY(manager()->addCategory(QStringLiteral("three")));
    QCOMPARE(changed.count(), 3);
    // Ids are positive and grow with each insert.
    QVERIFY(first > 0 && second > first);

    // A name that exists already is the user's matter, not a storage fault.
    QVERIFY(!manager()->addCategory(QStringLiteral("one")));
    // Renaming to a taken name also returns false, and neither case emits a change signal or
    // writeFailed.
    QVERIFY(!manager()->renameCategory(second, QStringLiteral("one")));
    QCOMPARE(changed.count(), 3);
    QCOMPARE(failed.count(), 0);

    QVERIFY(manager()->renameCategory(second, QStringLiteral("deux")));
    QCOMPARE(changed.count(), 4);
    QVERIFY(manager()->addPlan(QStringLiteral("a"), thursday(), first));
    QVERIFY(manager()->addPlan(QStringLiteral("b"), thursday(), second));
    QSignalSpy deleted(manager(), &PlanNoteMananger::planDeletedChagned);
    // Deleting a category also deletes its plans, "a" here, and reports one plansChanged instead
    // of one planDeletedChagned per plan.
    QVERIFY(manager()->deleteCategory(first));
    QCOMPARE(changed.count(), 5);
    QCOMPARE(plansChanged.count(), 1);
    QCOMPARE(deleted.count(), 0);

    const QList<PlanNoteCategory> left = manager()->getCategories();
    QCOMPARE(left.size(), 2);
    QCOMPARE(left.at(0).name, QStringLiteral("deux"));
    QCOMPARE(left.at(1).name, QStringLiteral("three"));
    // A category's creation time reads back in UTC.
    QCOMPARE(left.at(0).createdAt, m_store->now.toUTC());
    QCOMPARE(names(manager()->getPlans(false, thursday())), QStringList { "b" });
}

void TestPlanNoteMananger::planOperations()
{
    QVERIFY(manager()->initialize());
    qlonglong work = -1;
    QVERIFY(manager()->addCategory(QStringLiteral("work"), &work));
    QSignalSpy added(manager(), &PlanNoteMananger::planAddedChanged);
    QSignalSpy updated(manager(), &PlanNoteMananger::planUpdatedChanged);
    QSignalSpy deleted(manager(), &PlanNoteMananger::planDeletedChagned);

    PlanNoteItem out;
    QVERIFY(manager()->addPlan(QStringLiteral("write"), thursday(), work, 0, 0, &out));
    QCOMPARE(added.count(), 1);
    // The added signal carries the same id that was written into out.
    QCOMPARE(added.first().first().toLongLong(), out.id);
    QCOMPARE(manager()->getPlan(out.id).updatedAt, m_store->now.toUTC());

    // Moving the clock 90 seconds makes updatedAt differ from createdAt.
    m_store->now = m_store->now.addSecs(90);
    // The last argument is the category; 0 takes the plan out of work.
    QVERIFY(manager()->updatePlan(out.id, QStringLiteral("rewrite"), 1, 30, 0));
    QCOMPARE(updated.count(), 1);
    PlanNoteItem read = manager()->getPlan(out.id);
    QCOMPARE(read.name, QStringLiteral("rewrite"));
    QCOMPARE(read.status, PlanNote::InProgress);
    QCOMPARE(read.progressPercent, 30);
    QCOMPARE(read.categoryId, 0);
    QCOMPARE(read.updatedAt, m_store->now.toUTC());
    QVERIFY(read.createdAt < read.updatedAt);

    QVERIFY(manager()->setPlanStarred(out.id, true));
    // Starring also emits planUpdatedChanged.
    QCOMPARE(updated.count(), 2);
    QVERIFY(manager()->getPlan(out.id).isStarred);
    QVERIFY(!manager()->getTodayPlans(0).first().isStarred);
    QVERIFY(manager()->setPlanStarred(out.id, false));
    QVERIFY(!manager()->getPlan(out.id).isStarred);

    QVERIFY(manager()->deletePlan(out.id));
    QCOMPARE(deleted.count(), 1);
    // The deletion signal carries the deleted id, after which getPlan returns id -1.
    QCOMPARE(deleted.first().first().toLongLong(), out.id);
    QCOMPARE(manager()->getPlan(out.id).id, -1);
}

void TestPlanNoteMananger::namesRoundTrip_data()
{
    QTest::addColumn<QString>("name");
    // Each row carries characters that SQL text, LIKE patterns or escapes treat specially, plus
    // multi-unit characters, a line break and a 2000-character name.
    QTest::newRow("quotes") << QStringLiteral("it's \"done\"");
    QTest::newRow("like wildcards") << QStringLiteral("100% of a_b");
    QTest::newRow("backslashes") << QStringLiteral("C:\\plans\\n\\0");
    QTest::newRow("injection") << QStringLiteral("'); DROP TABLE plans;--");
    QTest::newRow("emoji and CJK") << QStringLiteral("读书📚 🏃‍♀️ 跑步");
    QTest::newRow("line break") << QStringLiteral("one\ntwo");
    QTest::newRow("long") << QString(2000, QChar(0x8BA1));
}

void TestPlanNoteMananger::namesRoundTrip()
{
    QFETCH(QString, name);
    QVERIFY(manager()->initialize());
    qlonglong category = -1;
    // The same text serves as the category name and the plan name.
    QVERIFY(manager()->addCategory(name, &category));
    QVERIFY(manager()->addPlan(name, thursday(), category));
    QVERIFY(manager()->addPlan(QStringLiteral("other"), thursday(), category));

    QCOMPARE(manager()->getCategories().first().name, name);
    const QList<PlanNoteItem> read = manager()->getPlansByCategory(category, thursday());
    // Plans of one day read back in insert order.
    QCOMPARE(names(read), QStringList({ name, QStringLiteral("other") }));
    // Renaming appends the name's first character.
    QVERIFY(manager()->renameCategory(category, name + name.left(1)));
    QCOMPARE(manager()->getCategories().first().name, name + name.left(1));
    QVERIFY(manager()->updatePlan(read.first().id, name + QStringLiteral("!"), 0, 0, category));
    QCOMPARE(manager()->getPlan(read.first().id).name, name + QStringLiteral("!"));
    // The updates neither duplicated nor dropped a row.
    QCOMPARE(manager()->getPlans(false, thursday()).size(), 2);
}

void TestPlanNoteMananger::deleteCategoryIsOneTransaction()
{
    QVERIFY(manager()->initialize());
    qlonglong work = -1;
    QVERIFY(manager()->addCategory(QStringLiteral("work"), &work));
    QVERIFY(manager()->addPlan(QStringLiteral("a"), thursday(), work));
    QVERIFY(manager()->addPlan(QStringLiteral("b"), friday(), work));
    {
        RawConnection raw(m_store->dbPath);
        // The trigger makes any delete from categories fail, so the category's plans survive only
        // if their delete is undone with it.
        QVERIFY(raw.exec(QStringLiteral("CREATE TRIGGER keep_categories BEFORE DELETE ON categories "
                                        "BEGIN SELECT RAISE(ABORT, 'kept'); END")));
    }
    QSignalSpy changed(manager(), &PlanNoteMananger::categoriesChanged);
    QSignalSpy plansChanged(manager(), &PlanNoteMananger::plansChanged);
    QSignalSpy failed(manager(), &PlanNoteMananger::writeFailed);

    // The warning is expected, so QTest does not report it.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("delete category failed for id"));
    QVERIFY(!manager()->deleteCategory(work));
    QCOMPARE(changed.count(), 0);
    QCOMPARE(plansChanged.count(), 0);
    // A failed delete emits writeFailed once and no change signals.
    QCOMPARE(failed.count(), 1);
    QCOMPARE(manager()->getCategories().size(), 1);
    QCOMPARE(names(manager()->getPlans(false, thursday()) + manager()->getPlans(false, friday())),
        QStringList({ "a", "b" }));

    // The connection is usable afterwards: no transaction was left open.
    RawConnection raw(m_store->dbPath);
    // Dropping the trigger and deleting again succeeds only if the manager's connection holds no
    // open transaction.
    QVERIFY(raw.exec(QStringLiteral("DROP TRIGGER keep_categories")));
    QVERIFY(manager()->deleteCategory(work));
    QCOMPARE(manager()->getPlans(false, thursday()).size() + manager()->getPlans(false, friday()).size(), 0);
}

void TestPlanNoteMananger::foreignKeysAreEnforced()
{
    QVERIFY(manager()->initialize());
    qlonglong work = -1;
    QVERIFY(manager()->addCategory(QStringLiteral("work"), &work));
    PlanNoteItem out;
    QVERIFY(manager()->addPlan(QStringLiteral("a"), thursday(), work, 0, 0, &out));
    // The manager's own connection by name; false keeps QSqlDatabase from opening it, so the
    // setting under test is that connection's.
    QSqlQuery query(QSqlDatabase::database(manager()->connectionName(), false));
    query.prepare(QStringLiteral("DELETE FROM categories WHERE id=?"));
    query.addBindValue(work);
    QVERIFY(query.exec());
    query.finish();
    // ON DELETE SET NULL took effect, so foreign keys are on for the manager's connection, and the
    // plan reads category 0.
    QCOMPARE(manager()->getPlan(out.id).categoryId, 0);

    // A plan cannot point at a category that does not exist.
    QSignalSpy failed(manager(), &PlanNoteMananger::writeFailed);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("write failed"));
    // work + 7 names no category, and the insert is refused.
    QVERIFY(!manager()->addPlan(QStringLiteral("b"), thursday(), work + 7));
    QCOMPARE(failed.count(), 1);
    // The first argument of writeFailed names the refused action.
    QCOMPARE(failed.first().first().toString(), QStringLiteral("添加计划"));
}

void TestPlanNoteMananger::carryOver_data()
{
    // Each entry is day, name and status, joined by |.
    QTest::addColumn<QStringList>("existing"); // "yyyy-MM-dd|name|status"
    QTest::addColumn<bool>("autoAdd");
    QTest::addColumn<bool>("weekend");
    QTest::addColumn<QDate>("last");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QStringList>("expectedToday");

    const QStringList weekendPlans { "2025-03-07|fri open|0", "2025-03-07|fri done|2",
        "2025-03-08|sat going|1", "2025-03-09|sun open|0", "2025-03-10|mon own|0" };
    // From Friday to Monday with the weekend on, unfinished plans of Friday to Sunday follow
    // Monday's own; "fri done" has status 2 and stays behind.
    QTest::newRow("Friday to Monday, weekend plans on")
        << weekendPlans << true << true << friday() << monday()
        << QStringList { "mon own", "fri open", "sat going", "sun open" };
    // With the weekend off only the last plan date's day is copied.
    QTest::newRow("Friday to Monday, weekend plans off")
        << weekendPlans << true << false << friday() << monday() << QStringList { "mon own", "fri open" };
    QTest::newRow("Sunday to Monday, weekend plans on")
        << weekendPlans << true << true << sunday() << monday()
        << QStringList { "mon own", "fri open", "sat going", "sun open" };
    // With auto-add off nothing is copied.
    QTest::newRow("auto-add off") << weekendPlans << false << true << friday() << monday()
                                  << QStringList { "mon own" };
    QTest::newRow("same day") << weekendPlans << true << false << monday() << monday()
                              << QStringList { "mon own" };
    // A last date after today copies nothing and, as checked below, is kept.
    QTest::newRow("clock moved backwards")
        << weekendPlans << true << false << monday() << sunday() << QStringList { "sun open" };
    // A first start has no last date, so nothing is copied.
    QTest::newRow("first start") << weekendPlans << true << false << QDate() << monday()
                                 << QStringList { "mon own" };
    // Friday and Saturday belong to one weekend list, so nothing is copied.
    QTest::newRow("Friday to Saturday, weekend on: the weekend is one list")
        << weekendPlans << true << true << friday() << saturday() << QStringList { "sat going" };
    QTest::newRow("29 February") << QStringList { "2024-02-28|leap eve|1", "2024-02-29|leap own|0" } << true
                                 << false << QDate(2024, 2, 28) << QDate(2024, 2, 29)
                                 << QStringList { "leap own", "leap eve" };
    // Both "twice" plans are copied, since statuses 0 and 1 are each unfinished.
    QTest::newRow("31 December to 1 January")
        << QStringList { "2024-12-31|year end|0", "2024-12-31|twice|0", "2024-12-31|twice|1" } << true
        << false << QDate(2024, 12, 31) << QDate(2025, 1, 1) << QStringList { "year end", "twice", "twice" };
    // Only the last plan date's day is copied; "in between" comes from a later day and stays.
    QTest::newRow("three weeks away")
        << QStringList { "2025-02-14|left open|0", "2025-02-20|in between|0" } << true << false
        << QDate(2025, 2, 14) << QDate(2025, 3, 7) << QStringList { "left open" };
}

void TestPlanNoteMananger::carryOver()
{
    QFETCH(QStringList, existing);
    QFETCH(bool, autoAdd);
    QFETCH(bool, weekend);
    QFETCH(QDate, last);
    QFETCH(QDate, today);
    QFETCH(QStringList, expectedToday);

    {
        // The plans as an earlier session left them.
        m_store->now = noonOf(last.isValid() ? last : today.addDays(-1));
        QVERIFY(manager()->initialize());
        for (const QString& line : existing) {
            const QStringList part = line.split(QLatin1Char('|'));
            // Category 0, the status from the entry, and progress equal to status times 40.
            QVERIFY(manager()->addPlan(part.at(1), QDate::fromString(part.at(0), Qt::ISODate), 0,
                part.at(2).toInt(), part.at(2).toInt() * 40));
        }
    }
    settings()->setAutoAddUnfinishedTasks(autoAdd);
    settings()->setWeekendPlanEnabled(weekend);
    // Set after seeding, since the initialize above recorded its own day.
    settings()->setLastPlanDate(last);
    m_store->now = noonOf(today);
    // Reopening and initializing plays the next start on today.
    m_store->open();
    QSignalSpy added(manager(), &PlanNoteMananger::planAddedChanged);
    QVERIFY(manager()->initialize());

    const QList<PlanNoteItem> todays = manager()->getPlans(false, today);
    QCOMPARE(names(todays), expectedToday);
    QCOMPARE(added.count(), expectedToday.size() - manager()->getPlans(false, today).size() + added.count());
    for (const PlanNoteItem& plan : todays) {
        // Copies keep status and progress and start unstarred.
        QVERIFY(PlanNote::isUnfinished(plan.status) || plan.name == QLatin1String("fri done"));
        QCOMPARE(plan.progressPercent, static_cast<int>(plan.status) * 40);
        QCOMPARE(plan.isStarred, false);
    }
    // The last plan date moves to today unless it was already later.
    QCOMPARE(settings()->lastPlanDate(), last.isValid() && last > today ? last : today);

    // A second start on the same day copies nothing.
    added.clear();
    m_store->open();
    QVERIFY(manager()->initialize());
    QCOMPARE(added.count(), 0);
    QCOMPARE(names(manager()->getPlans(false, today)), expectedToday);
}

void TestPlanNoteMananger::carryOverOncePerDayAcrossMidnight()
{
    settings()->setAutoAddUnfinishedTasks(true);
    // Half a minute before midnight on the last day of a year.
    m_store->now = QDateTime(QDate(2024, 12, 31), QTime(23, 59, 30));
    QVERIFY(manager()->initialize());
    QVERIFY(manager()->addPlan(QStringLiteral("open"), QDate(2024, 12, 31), 0));
    QVERIFY(manager()->addPlan(QStringLiteral("done"), QDate(2024, 12, 31), 0, 2, 100));
    QSignalSpy added(manager(), &PlanNoteMananger::planAddedChanged);

    // Still the same day, so nothing is copied.
    manager()->checkPlanDate();
    QCOMPARE(added.count(), 0);
    m_store->now = QDateTime(QDate(2025, 1, 1), QTime(0, 0, 30));
    // After midnight "open" is copied once; "done" is finished and is not.
    manager()->checkPlanDate();
    QCOMPARE(added.count(), 1);
    QCOMPARE(manager()->getPlan(added.first().first().toLongLong()).scheduledTime, QDate(2025, 1, 1));
    m_store->now = QDateTime(QDate(2025, 1, 1), QTime(0, 1, 30));
    // A second check on the new day copies nothing more.
    manager()->checkPlanDate();
    // Clock set back to the old year and forward again: nothing more.
    m_store->now = QDateTime(QDate(2024, 12, 31), QTime(23, 0));
    // Setting the clock back does not move the last plan date back.
    manager()->checkPlanDate();
    QCOMPARE(settings()->lastPlanDate(), QDate(2025, 1, 1));
    m_store->now = QDateTime(QDate(2025, 1, 1), QTime(9, 0));
    manager()->checkPlanDate();
    QCOMPARE(added.count(), 1);
    // The new day holds exactly one copy.
    QCOMPARE(names(manager()->getPlans(false, QDate(2025, 1, 1))), QStringList { "open" });
}

void TestPlanNoteMananger::carryOverSkipsWhatTodayHas()
{
    settings()->setAutoAddUnfinishedTasks(true);
    settings()->setWeekendPlanEnabled(true);
    m_store->now = noonOf(friday());
    QVERIFY(manager()->initialize());
    qlonglong work = -1;
    QVERIFY(manager()->addCategory(QStringLiteral("work"), &work));
    QVERIFY(manager()->addPlan(QStringLiteral("report"), friday(), work, 1, 50));
    QVERIFY(manager()->addPlan(QStringLiteral("Report"), friday(), work, 0, 0));
    QVERIFY(manager()->addPlan(QStringLiteral("mail"), saturday(), 0, 0, 0));
    // Monday already has a finished "report".
    QVERIFY(manager()->addPlan(QStringLiteral("report"), monday(), 0, 2, 100));

    m_store->now = noonOf(monday());
    // Friday's unfinished "report" is skipped because Monday has a plan of that name; "Report"
    // differs in case and is copied with its category, "mail" with category 0.
    manager()->checkPlanDate();
    const QList<PlanNoteItem> todays = manager()->getPlans(false, monday());
    QCOMPARE(names(todays), QStringList({ "report", "Report", "mail" }));
    QCOMPARE(todays.at(1).categoryId, work);
    QCOMPARE(todays.at(2).categoryId, 0);
    // The originals stay where they were.
    QCOMPARE(manager()->getPlans(true, saturday()).size(), 3);
}

void TestPlanNoteMananger::damagedFileIsKeptAside_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("random bytes") << QStringLiteral("random");
    QTest::newRow("truncated database") << QStringLiteral("truncated");
}

void TestPlanNoteMananger::damagedFileIsKeptAside()
{
    QFETCH(QString, kind);
    QByteArray damaged;
    if (kind == QLatin1String("random")) {
        damaged.resize(64 * 1024);
        // A fixed seed gives the same bytes on every run.
        QRandomGenerator generator(42);
        for (char& byte : damaged)
            byte = static_cast<char>(generator.bounded(256));
    } else {
        // A real database is built and filled, then cut in half.
        QVERIFY(manager()->initialize());
        qlonglong work = -1;
        QVERIFY(manager()->addCategory(QStringLiteral("work"), &work));
        // Dropping the manager leaves the raw connection as the only one.
        m_store->manager.reset();
        {
            // Closing the last connection writes the log back into the file.
            RawConnection raw(m_store->dbPath);
            QVERIFY(raw.exec(QStringLiteral("BEGIN")));
            // 400 long-named rows make the file bigger than 16 pages of 4096 bytes.
            for (int i = 0; i < 400; ++i) {
                QVERIFY(raw.exec(
                    QStringLiteral("INSERT INTO plans(name, scheduled_time, status, progress_percent, "
                                   "category_id, created_at, updated_at) VALUES(?, ?, 0, 0, ?, '', '')"),
                    { QStringLiteral("plan %1 with a longer name to fill pages").arg(i),
                        thursday().addDays(i % 30).toString(Qt::ISODate), work }));
            }
            QVERIFY(raw.exec(QStringLiteral("COMMIT")));
        }
        // With no -wal file left, every committed page is in the main file before its bytes are
        // read.
        QVERIFY(!QFileInfo::exists(m_store->dbPath + QStringLiteral("-wal")));
        damaged = readFile(m_store->dbPath);
        QVERIFY(damaged.size() > 16 * 4096);
        damaged.truncate(damaged.size() / 2);
    }
    QVERIFY(writeFile(m_store->dbPath, damaged));
    // The set-aside file's name carries this clock time.
    m_store->now = QDateTime(thursday(), QTime(10, 20, 30));
    m_store->open();

    QSignalSpy initialized(manager(), &PlanNoteMananger::databaseInitialized);
    // Initialize still succeeds: the damaged file is kept under .broken- plus the date and time,
    // byte for byte, and a fresh database takes its place.
    QVERIFY(manager()->initialize());
    QCOMPARE(initialized.first().first().toBool(), true);
    const QString aside = m_store->dbPath + QStringLiteral(".broken-20250306-102030");
    QCOMPARE(readFile(aside), damaged);
    QVERIFY(manager()->addPlan(QStringLiteral("fresh"), thursday(), 0));
    QCOMPARE(names(manager()->getTodayPlans(0)), QStringList { "fresh" });
    // Writes to the new file leave the kept copy unchanged.
    QCOMPARE(readFile(aside), damaged);
}

void TestPlanNoteMananger::firstWriteOfASessionKeepsADailyCopy()
{
    QVERIFY(manager()->initialize());
    QVERIFY(manager()->addPlan(QStringLiteral("yesterday's"), thursday(), 0));
    // Nothing to keep of a file this session created.
    const QString thursdayCopy = m_store->dbPath + QStringLiteral(".bak-20250306");
    QVERIFY(!QFileInfo::exists(thursdayCopy));

    m_store->now = noonOf(friday());
    m_store->open();
    QVERIFY(manager()->initialize());
    const QString fridayCopy = m_store->dbPath + QStringLiteral(".bak-20250307");
    // No copy is made at start; the first write of the new day makes it.
    QVERIFY(!QFileInfo::exists(fridayCopy));
    QVERIFY(manager()->addPlan(QStringLiteral("today's"), friday(), 0));
    QVERIFY(QFileInfo::exists(fridayCopy));
    QVERIFY(manager()->addPlan(QStringLiteral("later"), friday(), 0));

    RawConnection copy(fridayCopy);
    // The copy holds the state before today's first write: only yesterday's plan.
    QCOMPARE(
        copy.column(QStringLiteral("SELECT name FROM plans ORDER BY id")), QVariantList { "yesterday's" });
    // Copies of older days beyond the newest five go.
    for (int day = 1; day <= 6; ++day)
        QVERIFY(writeFile(
            m_store->dbPath + QStringLiteral(".bak-202502%1").arg(day, 2, 10, QLatin1Char('0')), "x"));
    m_store->now = noonOf(saturday());
    m_store->open();
    QVERIFY(manager()->initialize());
    QVERIFY(manager()->addPlan(QStringLiteral("weekend"), saturday(), 0));
    // After Saturday's first write the newest five are Saturday, Friday and days 06 to 04, so day
    // 03 and older go.
    QVERIFY(QFileInfo::exists(m_store->dbPath + QStringLiteral(".bak-20250308")));
    QVERIFY(QFileInfo::exists(fridayCopy));
    QVERIFY(!QFileInfo::exists(m_store->dbPath + QStringLiteral(".bak-20250203")));
    QVERIFY(QFileInfo::exists(m_store->dbPath + QStringLiteral(".bak-20250204")));
}

void TestPlanNoteMananger::committedWritesOutliveTheProcess()
{
    QVERIFY(manager()->initialize());
    QVERIFY(manager()->addPlan(QStringLiteral("kept"), thursday(), 0));
    // What a process that dies now leaves behind: the file and its log, as they are.
    const QString crashed = m_dir->filePath(QStringLiteral("crashed.db"));
    // Copying the file and its log without closing the manager leaves them as a crashed process
    // would.
    QVERIFY(QFile::copy(m_store->dbPath, crashed));
    if (QFileInfo::exists(m_store->dbPath + QStringLiteral("-wal")))
        QVERIFY(QFile::copy(m_store->dbPath + QStringLiteral("-wal"), crashed + QStringLiteral("-wal")));
    RawConnection next(crashed);
    // A new connection sees the committed plan.
    QCOMPARE(next.column(QStringLiteral("SELECT name FROM plans")), QVariantList { "kept" });
}

void TestPlanNoteMananger::lockedDatabase()
{
    QVERIFY(manager()->initialize());
    QVERIFY(manager()->addPlan(QStringLiteral("before"), thursday(), 0));
    QSignalSpy failed(manager(), &PlanNoteMananger::writeFailed);
    QSignalSpy added(manager(), &PlanNoteMananger::planAddedChanged);
    {
        RawConnection other(m_store->dbPath);
        // The other connection takes the write lock and keeps it until the rollback.
        QVERIFY(other.exec(QStringLiteral("BEGIN IMMEDIATE")));
        QVERIFY(other.exec(QStringLiteral("INSERT INTO categories(name, created_at) VALUES('theirs', 'x')")));

        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("write failed"));
        // The write is refused: false, one writeFailed and no added signal.
        QVERIFY(!manager()->addPlan(QStringLiteral("during"), thursday(), 0));
        QCOMPARE(failed.count(), 1);
        QCOMPARE(added.count(), 0);
        // A reader still sees what was committed.
        QCOMPARE(names(manager()->getTodayPlans(0)), QStringList { "before" });
        QVERIFY(other.exec(QStringLiteral("ROLLBACK")));
    }
    // After the rollback writes go through again, and "theirs" is gone.
    QVERIFY(manager()->addPlan(QStringLiteral("after"), thursday(), 0));
    QCOMPARE(names(manager()->getTodayPlans(0)), QStringList({ "before", "after" }));
}

void TestPlanNoteMananger::lockedAtStartIsNotDamage()
{
    {
        // A file in an older form holding only the categories table.
        RawConnection older(m_store->dbPath);
        QVERIFY(
            older.exec(QStringLiteral("CREATE TABLE categories ( id INTEGER PRIMARY KEY AUTOINCREMENT, name "
                                      "TEXT NOT NULL UNIQUE, created_at TEXT NOT NULL)")));
    }
    const QByteArray before = readFile(m_store->dbPath);
    QSignalSpy initialized(manager(), &PlanNoteMananger::databaseInitialized);
    {
        // Another program in the middle of a write with a rollback journal: nobody may read.
        RawConnection other(m_store->dbPath);
        QVERIFY(other.exec(QStringLiteral("BEGIN EXCLUSIVE")));
        QVERIFY(other.exec(QStringLiteral("INSERT INTO categories(name, created_at) VALUES('theirs', 'x')")));
        // Initialize fails and reports false, yet does not move the file aside, as the check for
        // .broken- files below shows.
        QVERIFY(!manager()->initialize());
        QCOMPARE(initialized.first().first().toBool(), false);
        QVERIFY(manager()->getCategories().isEmpty());
        QVERIFY(other.exec(QStringLiteral("COMMIT")));
    }
    QVERIFY(QDir(m_dir->path()).entryList({ QStringLiteral("*.broken-*") }).isEmpty());
    QVERIFY(!before.isEmpty());
    // Without another initialize, the next writes succeed and both categories are listed.
    QVERIFY(manager()->addCategory(QStringLiteral("mine")));
    QCOMPARE(manager()->getCategories().size(), 2);
    QVERIFY(manager()->addPlan(QStringLiteral("plan"), thursday(), 0));
}

void TestPlanNoteMananger::unopenableDatabase()
{
    // A folder where the file should be: nothing can be opened nor written.
    QVERIFY(QDir().mkpath(m_store->dbPath));
    QSignalSpy initialized(manager(), &PlanNoteMananger::databaseInitialized);
    QSignalSpy failed(manager(), &PlanNoteMananger::writeFailed);
    QVERIFY(!manager()->initialize());
    QCOMPARE(initialized.first().first().toBool(), false);
    QVERIFY(!manager()->addCategory(QStringLiteral("x")));
    QVERIFY(!manager()->addPlan(QStringLiteral("x"), thursday(), 0));
    // Each refused write emits writeFailed once: two here.
    QCOMPARE(failed.count(), 2);
    QVERIFY(manager()->getCategories().isEmpty());
    QVERIFY(manager()->getPlans(true, friday()).isEmpty());
    QCOMPARE(manager()->getPlan(1).id, -1);
    // The directory is neither removed nor moved aside.
    QVERIFY(QFileInfo(m_store->dbPath).isDir());

    // Once the way is clear, the next write succeeds.
    QVERIFY(QDir(m_store->dbPath).removeRecursively());
    // Once it is gone, addPlan succeeds without another initialize.
    QVERIFY(manager()->addPlan(QStringLiteral("x"), thursday(), 0));
}

QTEST_GUILESS_MAIN(TestPlanNoteMananger)
#include "tst_plannotemananger.moc"

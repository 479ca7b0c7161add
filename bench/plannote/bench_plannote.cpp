// Times the plan store on a database of 100,000 plans spread over three years
// in 20 categories: the list reads per call (with and without the indexes on
// the day), the writes per call (in the WAL mode the store uses and, for
// comparison, with a rollback journal), the first open of a session (the file
// check) and its first write (the day's copy), and the carry-over of 200
// unfinished plans to a new day.
#include "plannotecommon.h"
#include "plannotemananger.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <ctime>
#include <functional>
#include <memory>
#include <vector>

namespace {
constexpr int kPlans = 100000;
constexpr int kCategories = 20;
// 365 + 366 + 365 days, so kFirstDay.addDays(bounded(kDays)) lands anywhere from 2023-01-01 to
// 2025-12-31.
constexpr int kDays = 3 * 365 + 1;
constexpr int kReads = 2000;
constexpr int kWrites = 200;
const QDate kFirstDay(2023, 1, 1);

QTextStream& out()
{
    static QTextStream stream(stdout);
    return stream;
}

bool exec(const QString& connection, const QString& sql)
{
    QSqlQuery query(QSqlDatabase::database(connection, false));
    const bool ok = query.exec(sql);
    if (!ok)
        out() << "failed: " << sql << ": " << query.lastError().text() << Qt::endl;
    query.finish();
    return ok;
}

// Median time per call in microseconds of `calls` calls of f(i).
double threadCpuMicros()
{
    // This is the processor time spent by the calling thread, in microseconds. Time during which
    // other processes run is not counted, unlike the wall clock in perCall.
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e6 + now.tv_nsec / 1e3;
}

// The processor time per call of the last perCall, its mean: the machine is
// shared, and the wall-clock median then says more about the others.
double g_cpuPerCall = 0;

// Median wall-clock time per call in microseconds of `calls` calls of f(i).
double perCall(int calls, const std::function<void(int)>& f)
{
    std::vector<double> times;
    times.reserve(calls);
    QElapsedTimer timer;
    const double cpuStart = threadCpuMicros();
    for (int i = 0; i < calls; ++i) {
        timer.start();
        f(i);
        // Each call is timed alone, so the median below is not pulled by a few slow calls.
        times.push_back(timer.nsecsElapsed() / 1000.0);
    }
    // The mean covers the whole loop, including the timer and push_back around each call.
    g_cpuPerCall = (threadCpuMicros() - cpuStart) / calls;
    std::sort(times.begin(), times.end());
    // For an even count this picks the upper middle element: 2000 calls give times[1000]. calls
    // must be at least 1, or this indexes an empty vector.
    return times[times.size() / 2];
}

void row(const QString& what, double micros, const QString& beside = QString())
{
    // The label is left-aligned in 40 columns and the value right-aligned in 12. The width is
    // reset to 0 before the unit, so the unit is not padded.
    out() << qSetFieldWidth(40) << Qt::left << what << qSetFieldWidth(12) << Qt::right
          << QString::number(micros, 'f', 1) << qSetFieldWidth(0) << QStringLiteral(" µs");
    if (!beside.isEmpty())
        out() << "   " << beside;
    out() << Qt::endl;
}

void fill(const QString& connection)
{
    QSqlDatabase db = QSqlDatabase::database(connection, false);
    // One transaction for all 100,000 inserts. Otherwise SQLite commits each INSERT on its own,
    // with a sync each time.
    db.transaction();
    QSqlQuery query(db);
    // The plans below take category ids 1 to 20, which only match if these rows get ids 1 to 20 in
    // an empty table. fill creates no tables; it relies on initialize() having made the schema on
    // this connection.
    query.prepare(
        QStringLiteral("INSERT INTO categories(name, created_at) VALUES(?, '2023-01-01T00:00:00Z')"));
    for (int c = 1; c <= kCategories; ++c) {
        query.addBindValue(QStringLiteral("分类 %1").arg(c));
        query.exec();
    }
    query.prepare(
        QStringLiteral("INSERT INTO plans(name, scheduled_time, status, progress_percent, category_id, "
                       "created_at, updated_at) VALUES(?, ?, ?, ?, ?, ?, ?)"));
    // The fixed seed gives the same database on every run.
    QRandomGenerator random(7);
    for (int i = 0; i < kPlans; ++i) {
        const QDate day = kFirstDay.addDays(random.bounded(kDays));
        query.addBindValue(QStringLiteral("计划 %1：整理资料并写周报").arg(i));
        query.addBindValue(day.toString(Qt::ISODate));
        // Status 0 to 2 and progress 0 to 100, one random draw each.
        query.addBindValue(random.bounded(3));
        query.addBindValue(random.bounded(101));
        query.addBindValue(1 + random.bounded(kCategories));
        query.addBindValue(QStringLiteral("2023-01-01T00:00:00Z"));
        query.addBindValue(QStringLiteral("2023-01-01T00:00:00Z"));
        query.exec();
    }
    query.finish();
    db.commit();
}

// cpu[] follows the order of the four fields above, not the order in which timeReads fills them.
struct Reads
{
    double dayByCategory;
    double weekendByCategory;
    double dayAll;
    double weekendAll;
    // Processor time per call, same order.
    double cpu[4];
};

Reads timeReads(PlanNoteMananger& manager, PlanNoteCommon& settings, int calls)
{
    // The fixed seed gives the bare pass, with calls = 200, the same first 200 days, Saturdays and
    // categories as the indexed pass with 2000.
    QRandomGenerator random(11);
    std::vector<QDate> days;
    std::vector<QDate> saturdays;
    std::vector<qlonglong> categories;
    for (int i = 0; i < calls; ++i) {
        days.push_back(kFirstDay.addDays(random.bounded(kDays)));
        const QDate day = kFirstDay.addDays(random.bounded(kDays - 7));
        // dayOfWeek() runs from 1 (Monday) to 7 (Sunday). 6 - dow reaches the same week's
        // Saturday, and Sunday adds 7 to get the next one. A Wednesday (3) moves +3; a Sunday
        // moves -1 + 7 = +6. Drawing from kDays - 7 keeps the result inside the filled range.
        saturdays.push_back(day.addDays(6 - day.dayOfWeek() + (day.dayOfWeek() == 7 ? 7 : 0)));
        categories.push_back(1 + random.bounded(kCategories));
    }
    Reads reads;
    // The weekend setting is on only for the weekend category read. It is switched off again
    // before returning, so both passes start from the same setting.
    settings.setWeekendPlanEnabled(false);
    reads.dayByCategory = perCall(calls, [&](int i) { manager.getPlansByCategory(categories[i], days[i]); });
    reads.cpu[0] = g_cpuPerCall;
    reads.dayAll = perCall(calls, [&](int i) { manager.getPlans(false, days[i]); });
    reads.cpu[2] = g_cpuPerCall;
    reads.weekendAll = perCall(calls, [&](int i) { manager.getPlans(true, saturdays[i]); });
    reads.cpu[3] = g_cpuPerCall;
    settings.setWeekendPlanEnabled(true);
    reads.weekendByCategory
        = perCall(calls, [&](int i) { manager.getPlansByCategory(categories[i], saturdays[i]); });
    reads.cpu[1] = g_cpuPerCall;
    settings.setWeekendPlanEnabled(false);
    return reads;
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Silences the store's info and warning logs, so they neither mix into the table nor add to
    // the times.
    QLoggingCategory::setFilterRules(QStringLiteral("plannote.info=false\nplannote.warning=false"));
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    const QString dbPath = dir.filePath(QStringLiteral("plannotes.db"));
    // The last filled day, 2025-12-31.
    const QDate today = kFirstDay.addDays(kDays - 1);
    QDateTime now(today, QTime(9, 0));

    PlanNoteCommon settings(dir.filePath(QStringLiteral("plannotes.ini")));
    settings.setLastPlanDate(today);
    auto manager = std::make_unique<PlanNoteMananger>(&settings, dbPath, QStringLiteral("bench"));
    // The clock captures now by reference, so the later assignments to now move the manager's time
    // without setting a new clock.
    manager->setClock([&now] { return now; });
    manager->initialize();
    QElapsedTimer timer;
    timer.start();
    fill(QStringLiteral("bench"));
    out() << kPlans << " plans over " << kDays << " days in " << kCategories << " categories, filled in "
          << timer.elapsed() << " ms" << Qt::endl
          << Qt::endl;

    // A new session on the full file: the file check at the first open, and
    // the day's copy made before the first write.
    manager.reset();
    // The clock moves one day on, so the new session opens on a later day than the one before.
    now = now.addDays(1);
    manager = std::make_unique<PlanNoteMananger>(&settings, dbPath, QStringLiteral("bench"));
    manager->setClock([&now] { return now; });
    timer.start();
    manager->initialize();
    const double openMs = timer.nsecsElapsed() / 1e6;
    timer.start();
    manager->addPlan(QStringLiteral("first write"), today, 1);
    const double firstWriteMs = timer.nsecsElapsed() / 1e6;

    const Reads indexed = timeReads(*manager, settings, kReads);
    // The index names must match those the store created; if they do not, exec prints the error
    // and the "bare" reads still use the indexes.
    exec(QStringLiteral("bench"), QStringLiteral("DROP INDEX idx_plans_scheduled"));
    exec(QStringLiteral("bench"), QStringLiteral("DROP INDEX idx_plans_category_day"));
    // A tenth of the calls, since reads without the indexes scan the whole table.
    const Reads bare = timeReads(*manager, settings, kReads / 10);
    // The indexes are rebuilt before the write timings, so those writes pay for index upkeep as
    // the store's writes normally do.
    exec(
        QStringLiteral("bench"), QStringLiteral("CREATE INDEX idx_plans_scheduled ON plans(scheduled_time)"));
    exec(QStringLiteral("bench"),
        QStringLiteral("CREATE INDEX idx_plans_category_day ON plans(category_id, scheduled_time)"));

    const auto beside = [](double cpu, double bare) {
        return QStringLiteral("processor time %1 µs; without the day indexes: %2 µs")
            .arg(cpu, 0, 'f', 1)
            .arg(bare, 0, 'f', 1);
    };
    out() << "Reads, median wall-clock time per call (" << kReads << " calls each, " << kReads / 10
          << " without the indexes)" << Qt::endl;
    row(QStringLiteral("getPlansByCategory, one day"), indexed.dayByCategory,
        beside(indexed.cpu[0], bare.dayByCategory));
    row(QStringLiteral("getPlansByCategory, weekend"), indexed.weekendByCategory,
        beside(indexed.cpu[1], bare.weekendByCategory));
    row(QStringLiteral("getPlans, one day, all categories"), indexed.dayAll,
        beside(indexed.cpu[2], bare.dayAll));
    row(QStringLiteral("getPlans, weekend, all categories"), indexed.weekendAll,
        beside(indexed.cpu[3], bare.weekendAll));
    out() << Qt::endl;

    // The store's mode (WAL, full sync at every commit), then a rollback
    // journal, each beside the floor: a bare INSERT on the same connection.
    QSqlQuery raw(QSqlDatabase::database(QStringLiteral("bench"), false));
    // The statement is prepared anew on every call, so the floor includes preparing, binding and
    // one fixed-value insert with empty timestamps.
    const auto rawInsert = [&raw, &today](int i) {
        raw.prepare(QStringLiteral("INSERT INTO plans(name, scheduled_time, status, progress_percent, "
                                   "category_id, created_at, updated_at) VALUES(?, ?, 0, 0, 1, '', '')"));
        raw.addBindValue(QStringLiteral("floor %1").arg(i));
        raw.addBindValue(today.toString(Qt::ISODate));
        raw.exec();
        raw.finish();
    };
    QList<qlonglong> ids;
    // ids is cleared for each pass, so updatePlan call i edits the plan that addPlan call i of the
    // same pass created; the adds must run before the updates.
    const auto timeWrites = [&](const QString& tag, double* add, double* update, double* floor) {
        ids.clear();
        *add = perCall(kWrites, [&](int i) {
            PlanNoteItem item;
            // Categories cycle 1 to 20; the id comes back through the item argument.
            manager->addPlan(
                QStringLiteral("%1 新计划 %2").arg(tag).arg(i), today, 1 + i % kCategories, 0, 0, &item);
            ids.append(item.id);
        });
        *update = perCall(kWrites, [&](int i) {
            manager->updatePlan(
                ids.at(i), QStringLiteral("%1 改过 %2").arg(tag).arg(i), 1, 50, 1 + i % kCategories);
        });
        *floor = perCall(kWrites, rawInsert);
    };
    double add, update, floor, addJournal, updateJournal, floorJournal;
    timeWrites(QStringLiteral("WAL"), &add, &update, &floor);
    // Changed on the store's own connection. The second pass runs on a table 600 rows larger than
    // the first. WAL is restored afterwards, so the carry-over below runs in the store's mode.
    exec(QStringLiteral("bench"), QStringLiteral("PRAGMA journal_mode=DELETE"));
    timeWrites(QStringLiteral("DELETE"), &addJournal, &updateJournal, &floorJournal);
    exec(QStringLiteral("bench"), QStringLiteral("PRAGMA journal_mode=WAL"));
    const auto journal = [](double micros) {
        return QStringLiteral("with a rollback journal: %1 µs").arg(micros, 0, 'f', 1);
    };
    out() << "Writes, median per call (" << kWrites << " calls each; WAL, full sync)" << Qt::endl;
    row(QStringLiteral("addPlan"), add, journal(addJournal));
    row(QStringLiteral("updatePlan"), update, journal(updateJournal));
    row(QStringLiteral("floor: a bare INSERT on the connection"), floor, journal(floorJournal));
    out() << Qt::endl;
    // 200 unfinished plans on the last day, carried over to the next.
    const QDate last = today.addDays(1);
    for (int i = 0; i < 200; ++i)
        manager->addPlan(QStringLiteral("未完成 %1").arg(i), last, 1 + i % kCategories, i % 2, 10);
    settings.setLastPlanDate(last);
    settings.setAutoAddUnfinishedTasks(true);
    // The stored last plan date is now one day behind the clock, which has just passed midnight.
    now = QDateTime(last.addDays(1), QTime(0, 0, 30));
    int carried = 0;
    // The count printed is the number of signals seen during checkPlanDate, not an assumed 200.
    QObject::connect(manager.get(), &PlanNoteMananger::planAddedChanged, [&carried] { ++carried; });
    timer.start();
    manager->checkPlanDate();
    const double carryMs = timer.nsecsElapsed() / 1e6;

    out() << "Session" << Qt::endl;
    out() << "first open of a session (file check, schema): " << QString::number(openMs, 'f', 1) << " ms"
          << Qt::endl;
    out() << "first write of a session (with the day's copy): " << QString::number(firstWriteMs, 'f', 1)
          << " ms" << Qt::endl;
    out() << "carry-over of " << carried << " unfinished plans: " << QString::number(carryMs, 'f', 1) << " ms"
          << Qt::endl;
    return 0;
}

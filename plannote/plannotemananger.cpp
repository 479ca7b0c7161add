/*
 * Stores plans and their categories in an SQLite file and tells listeners of every change through
 * signals. Every write goes through prepareWrite. It opens the connection and checks the file on
 * its first open, moving a damaged file aside, and on the first write it takes a daily backup.
 * Reads use only a connection that initialize or a write has already made. initialize starts a
 * timer whose checkPlanDate copies the last day's unfinished plans to a new day and then emits
 * dayChanged; the weekend setting, the carry-over switch and the last checked day come from the
 * PlanNoteCommon settings object.
 */
#include "plannotemananger.h"

#include "filebackup.h"
#include "plannotecommon.h"
#include "plannotelog.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace {
// SQLite's primary result codes that mean the file itself is unusable.
constexpr int kSqliteCorrupt = 11;
constexpr int kSqliteNotADatabase = 26;

// readPlans reads columns by index in this order. kStar adds a ninth column, index 8, which
// readPlans reads only when asked.
const QString kPlanColumns = QStringLiteral(
    "SELECT id, name, scheduled_time, status, progress_percent, category_id, created_at, updated_at");
const QString kStar = QStringLiteral(", COALESCE(is_starred, 0)");
const QString kOrder = QStringLiteral(" ORDER BY scheduled_time ASC");

QString isoDay(const QDate& day)
{
    return day.toString(Qt::ISODate);
}

// A plan without a category is stored as NULL, so that the foreign key holds
// and the plan is listed under "no category" rather than under none at all.
QVariant categoryValue(qlonglong categoryId)
{
    // A LongLong QVariant with no value binds as NULL, so ids 0 and -1 both store no category.
    return categoryId > 0 ? QVariant(categoryId) : QVariant(QVariant::LongLong);
}

int primaryCode(const QSqlError& error)
{
    // SQLite extended codes carry the primary code in the low byte: a native code of 267 gives 267
    // & 0xff = 11. A non-numeric code gives 0, which counts as no damage.
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok);
    return ok ? (code & 0xff) : 0;
}

bool isWeekendDay(const QDate& day)
{
    // Qt numbers Monday 1 to Sunday 7, so Friday, Saturday and Sunday count as weekend days.
    return day.dayOfWeek() >= Qt::Friday;
}

// The digits of text[from, from + count) as a number, or -1.
int digits(const QString& text, int from, int count)
{
    // The value builds up left to right: the characters 0 then 7 give 0, then 7. Any non-digit
    // gives -1. The caller keeps from + count within text.
    int value = 0;
    for (int i = from; i < from + count; ++i) {
        const ushort ch = text.at(i).unicode();
        if (ch < '0' || ch > '9')
            return -1;
        value = value * 10 + (ch - '0');
    }
    return value;
}

// "yyyy-MM-dd" at the start of text; invalid otherwise. Reading the forms
// this store writes by hand keeps a weekend of a few hundred rows fast.
QDate isoDate(const QString& text)
{
    if (text.size() < 10 || text.at(4) != QLatin1Char('-') || text.at(7) != QLatin1Char('-'))
        return QDate();
    const int year = digits(text, 0, 4);
    const int month = digits(text, 5, 2);
    const int day = digits(text, 8, 2);
    // A -1 from digits fails the positive test and gives an invalid date; QDate also rejects
    // impossible values such as month 13.
    return year > 0 && month > 0 && day > 0 ? QDate(year, month, day) : QDate();
}

QDate scheduledDay(const QString& text)
{
    // isoDay writes exactly ten characters, so stored days take the fast path. Other text, such as
    // a full timestamp, falls to Qt's date parsing and then its date-time parsing.
    if (text.size() == 10) {
        const QDate day = isoDate(text);
        if (day.isValid())
            return day;
    }
    const QDate day = QDate::fromString(text, Qt::ISODate);
    return day.isValid() ? day : QDateTime::fromString(text, Qt::ISODate).date();
}

// "yyyy-MM-ddTHH:mm:ssZ" read directly; any other ISO form through the framework.
QDateTime timestamp(const QString& text)
{
    // Twenty characters with T, two colons and a closing Z are the form toString(Qt::ISODate)
    // gives for the UTC stamps this store writes.
    if (text.size() == 20 && text.at(10) == QLatin1Char('T') && text.at(13) == QLatin1Char(':')
        && text.at(16) == QLatin1Char(':') && text.at(19) == QLatin1Char('Z')) {
        const QDate day = isoDate(text);
        const QTime time(digits(text, 11, 2), digits(text, 14, 2), digits(text, 17, 2));
        if (day.isValid() && time.isValid())
            return QDateTime(day, time, Qt::UTC);
    }
    return QDateTime::fromString(text, Qt::ISODate);
}

// Runs one statement with its values bound in order, and lets go of the
// statement so no read keeps a transaction open.
bool run(QSqlQuery& query, const QString& sql, const QVariantList& values = {})
{
    if (!query.prepare(sql))
        return false;
    // Values bind to the ? marks by position, in the order given.
    for (const QVariant& value : values)
        query.addBindValue(value);
    const bool ok = query.exec();
    query.finish();
    return ok;
}
} // namespace

PlanNoteMananger::PlanNoteMananger(
    PlanNoteCommon* settings, const QString& dbPath, const QString& connectionName, QObject* parent)
    : QObject(parent)
    , m_settings(settings)
    , m_dbPath(dbPath)
    , m_connectionName(connectionName)
    , m_clock(&QDateTime::currentDateTime)
{
    // The timer starts only in initialize.
    m_dateCheckTimer.setInterval(kDateCheckIntervalMs);
    connect(&m_dateCheckTimer, &QTimer::timeout, this, &PlanNoteMananger::checkPlanDate);
}

PlanNoteMananger::~PlanNoteMananger()
{
    // Closing and removing the named connection lets another manager with the same name add it
    // again.
    if (!QSqlDatabase::contains(m_connectionName))
        return;
    QSqlDatabase::database(m_connectionName, false).close();
    QSqlDatabase::removeDatabase(m_connectionName);
}

void PlanNoteMananger::setClock(Clock clock)
{
    // An empty function restores the system clock, so now() always has something to call.
    m_clock = clock ? std::move(clock) : Clock(&QDateTime::currentDateTime);
}

QDateTime PlanNoteMananger::now() const
{
    return m_clock();
}

void PlanNoteMananger::setBusyTimeout(int milliseconds)
{
    // The timeout is read only when the connection is first added, so it must be set before the
    // first open. Negative values become 0.
    m_busyTimeoutMs = qMax(0, milliseconds);
}

bool PlanNoteMananger::openDatabase()
{
    // Set when a damaged file could not be moved aside; while it is set, every open is refused so
    // nothing writes over that file.
    if (m_damagedFileInPlace)
        return false;
    if (!QSqlDatabase::contains(m_connectionName)) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
        db.setDatabaseName(m_dbPath);
        // The busy timeout makes SQLite wait up to that many milliseconds for a lock held
        // elsewhere before failing.
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(m_busyTimeoutMs));
        return openAndCheck(db);
    }
    QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
    // An existing connection that was closed, for example after a check that could not run, is
    // opened and checked again.
    return db.isOpen() || openAndCheck(db);
}

bool PlanNoteMananger::openForReading() const
{
    // Reads never create the connection; they open it the same way writes do,
    // so that a file is checked before anything reads it.
    return QSqlDatabase::contains(m_connectionName) && const_cast<PlanNoteMananger*>(this)->openDatabase();
}

bool PlanNoteMananger::openAndCheck(QSqlDatabase& db)
{
    const QFileInfo file(m_dbPath);
    // Measured before open, because opening creates an empty file where none existed. A missing or
    // empty file is treated as new and gets no backup.
    const bool existed = file.exists() && file.size() > 0;
    if (!db.open()) {
        qCWarning(lcPlanNote) << "cannot open the plan database" << m_dbPath << db.lastError().text();
        return false;
    }
    if (!m_checked) {
        QSqlQuery check(db);
        // quick_check returns a single row reading ok for a sound file, and otherwise rows
        // describing problems; only the first row is read.
        const bool ran = check.exec(QStringLiteral("PRAGMA quick_check")) && check.next();
        const QString verdict = ran ? check.value(0).toString() : QString();
        const QSqlError error = check.lastError();
        check.finish();
        // Only what SQLite calls damage counts: a lock or a read error is not the file's fault.
        const int code = primaryCode(error);
        const bool damaged
            = ran ? verdict != QLatin1String("ok") : (code == kSqliteCorrupt || code == kSqliteNotADatabase);
        if (damaged) {
            qCWarning(lcPlanNote) << "the plan database is damaged:" << (ran ? verdict : error.text());
            db.close();
            if (!moveDamagedFileAside()) {
                m_damagedFileInPlace = true;
                return false;
            }
            // Opening again after the move creates a new empty file, and the tables are created on
            // it below. m_checked is then set, so the new file is not checked.
            if (!db.open())
                return false;
        } else if (!ran) {
            // Locked or unreadable for now: the check runs again at the next open.
            qCWarning(lcPlanNote) << "cannot check the plan database:" << error.text();
            db.close();
            return false;
        } else {
            // Only a file that passed the check is recorded here as having existed before the
            // open.
            m_fileExistedAtOpen = existed;
        }
        m_checked = true;
    }
    QSqlQuery pragma(db);
    // SQLite keeps foreign keys off by default and sets them per connection, so they are switched
    // on at every open. The ON DELETE SET NULL rule in plans depends on them.
    if (!run(pragma, QStringLiteral("PRAGMA foreign_keys=ON")))
        qCWarning(lcPlanNote) << "cannot switch on foreign keys:" << pragma.lastError().text();
    // A write-ahead log with a full sync at every commit: several times faster
    // per write than a rollback journal here, and no committed write is lost.
    if (!run(pragma, QStringLiteral("PRAGMA journal_mode=WAL"))
        || !run(pragma, QStringLiteral("PRAGMA synchronous=FULL")))
        qCWarning(lcPlanNote) << "cannot set the journal mode:" << pragma.lastError().text();
    // Also when the first open happens after a failed start.
    if (!m_schemaReady)
        m_schemaReady = createTables();
    return true;
}

bool PlanNoteMananger::moveDamagedFileAside()
{
    // The clock stamps the moved file's name with the time of the move.
    const QString base
        = m_dbPath + QStringLiteral(".broken-") + now().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString target = base;
    // If the name is taken, or a dangling link reports it as absent, -2, -3 and so on are appended
    // until a name is free.
    for (int i = 2; QFileInfo::exists(target) || QFileInfo(target).isSymLink(); ++i)
        target = base + QLatin1Char('-') + QString::number(i);
    // When the rename fails, the caller refuses all later opens, so no new file is created over
    // the damaged one.
    if (!QDir().rename(m_dbPath, target)) {
        qCWarning(lcPlanNote) << "the plan database cannot be moved aside; nothing is written over it:"
                              << m_dbPath;
        return false;
    }
    // A journal belongs to its database: it goes along under the matching name.
    for (const char* suffix : { "-journal", "-wal", "-shm" }) {
        const QString sidecar = m_dbPath + QLatin1String(suffix);
        // A sidecar that cannot be moved stays where it is, and the move still counts as done.
        if (QFileInfo::exists(sidecar))
            QDir().rename(sidecar, target + QLatin1String(suffix));
    }
    qCWarning(lcPlanNote) << "moved the damaged plan database to" << target << "and starting a new one";
    return true;
}

bool PlanNoteMananger::initialize()
{
    qCInfo(lcPlanNote) << "initialize11";
    // ok needs both an open file and a created schema; databaseInitialized is emitted either way.
    const bool ok = openDatabase() && m_schemaReady;
    emit databaseInitialized(ok);
    // The date check runs once straight away so that a new day is handled at start, and after that
    // at every timer tick.
    checkPlanDate();
    m_dateCheckTimer.start();
    return ok;
}

bool PlanNoteMananger::createTables()
{
    QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
    if (!db.isOpen())
        return false;
    QSqlQuery query(db);
    const auto exec = [&query](const QString& sql) {
        const bool ok = query.exec(sql);
        if (!ok)
            qCWarning(lcPlanNote) << "schema statement failed:" << sql << query.lastError().text();
        query.finish();
        return ok;
    };
    // plans refers to categories with ON DELETE SET NULL: while foreign keys are on, removing a
    // category row leaves its plans with no category.
    if (!exec(QStringLiteral("CREATE TABLE IF NOT EXISTS categories ( id INTEGER PRIMARY KEY AUTOINCREMENT, "
                             "name TEXT NOT NULL UNIQUE, created_at TEXT NOT NULL)"))
        || !exec(QStringLiteral(
            "CREATE TABLE IF NOT EXISTS plans ( id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL, "
            "scheduled_time TEXT NOT NULL, status INTEGER NOT NULL, progress_percent INTEGER NOT NULL, "
            "category_id INTEGER, created_at TEXT NOT NULL, updated_at TEXT NOT NULL, is_starred INTEGER "
            "DEFAULT 0, FOREIGN KEY(category_id) REFERENCES categories(id) ON DELETE SET NULL)")))
        return false;

    // Files made before the star column existed lack it. table_info lists one row per column with
    // the name at index 1, and the column is added when no row matches.
    bool hasStar = false;
    if (query.exec(QStringLiteral("PRAGMA table_info(plans)"))) {
        while (query.next())
            hasStar = hasStar || query.value(1).toString() == QLatin1String("is_starred");
    }
    query.finish();
    if (!hasStar
        && !query.exec(QStringLiteral("ALTER TABLE plans ADD COLUMN is_starred INTEGER DEFAULT 0"))) {
        qCWarning(lcPlanNote) << "Failed to add is_starred column:" << query.lastError().text();
        query.finish();
        return false;
    }
    query.finish();

    // Every list read filters on the day: the last two keep those reads fast
    // after years of plans; older files get them here too.
    return exec(QStringLiteral("CREATE INDEX IF NOT EXISTS idx_plans_category ON plans(category_id)"))
        && exec(QStringLiteral("CREATE INDEX IF NOT EXISTS idx_plans_status ON plans(status)"))
        && exec(QStringLiteral("CREATE INDEX IF NOT EXISTS idx_plans_scheduled ON plans(scheduled_time)"))
        && exec(QStringLiteral(
            "CREATE INDEX IF NOT EXISTS idx_plans_category_day ON plans(category_id, scheduled_time)"));
}

bool PlanNoteMananger::prepareWrite(const QString& what, bool tell)
{
    if (!openDatabase()) {
        qCWarning(lcPlanNote).noquote() << "the plan database cannot be opened; not stored:" << what;
        // tell is false only for the carry-over, which reports once by itself rather than at every
        // retry.
        if (tell)
            emit writeFailed(what);
        return false;
    }
    // The flag is set before the backup runs, so a failed backup is not retried by later writes in
    // this run.
    if (!m_backupDone) {
        m_backupDone = true;
        QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
        backupBeforeFirstWrite(db);
    }
    return true;
}

void PlanNoteMananger::backupBeforeFirstWrite(QSqlDatabase& db)
{
    // A file that was new or empty at the first open has nothing worth keeping.
    if (!m_fileExistedAtOpen)
        return;
    // The first state of a day is the one kept.
    const QString target = FileBackup::backupPath(m_dbPath, today());
    // The backup path depends on the day, so an existing backup for today is kept and no new one
    // is taken.
    if (QFileInfo::exists(target))
        return;
    QSqlQuery query(db);
    // VACUUM INTO writes a consistent, compacted copy through the open connection, including
    // changes still held only in the write-ahead log.
    if (!run(query, QStringLiteral("VACUUM INTO ?"), { target })) {
        qCWarning(lcPlanNote) << "cannot back up the plan database to" << target << query.lastError().text();
        return;
    }
    FileBackup::prune(m_dbPath, 5);
}

void PlanNoteMananger::reportFailure(const QString& what, const QSqlQuery& query, bool uniqueNameIsUsers)
{
    const QSqlError error = query.lastError();
    qCWarning(lcPlanNote).noquote() << "plan database write failed:" << what << error.text();
    // With uniqueNameIsUsers, a duplicate category name is the user's choice rather than a storage
    // failure. It is only logged and not announced through writeFailed.
    if (uniqueNameIsUsers && error.text().contains(QLatin1String("UNIQUE constraint failed")))
        return;
    emit writeFailed(what);
}

bool PlanNoteMananger::addCategory(const QString& name, qlonglong* newId)
{
    const QString what = QStringLiteral("添加分类");
    if (!prepareWrite(what))
        return false;
    QSqlQuery query(QSqlDatabase::database(m_connectionName, false));
    const QString createdAt = now().toUTC().toString(Qt::ISODate);
    if (!query.prepare(QStringLiteral("INSERT INTO categories(name, created_at) VALUES(?, ?)"))) {
        reportFailure(what, query);
        return false;
    }
    query.addBindValue(name);
    query.addBindValue(createdAt);
    if (!query.exec()) {
        reportFailure(what, query, true);
        return false;
    }
    // lastInsertId is read before finish releases the statement.
    const qlonglong id = query.lastInsertId().toLongLong();
    query.finish();
    if (newId)
        *newId = id;
    emit categoriesChanged();
    return true;
}

bool PlanNoteMananger::renameCategory(qlonglong id, const QString& name)
{
    const QString what = QStringLiteral("重命名分类");
    if (!prepareWrite(what))
        return false;
    QSqlQuery query(QSqlDatabase::database(m_connectionName, false));
    if (!run(query, QStringLiteral("UPDATE categories SET name=? WHERE id=?"), { name, id })) {
        reportFailure(what, query, true);
        return false;
    }
    emit categoriesChanged();
    return true;
}

bool PlanNoteMananger::deleteCategory(qlonglong id)
{
    const QString what = QStringLiteral("删除分类");
    if (!prepareWrite(what))
        return false;
    QSqlQuery query(QSqlDatabase::database(m_connectionName, false));
    // After BEGIN, every failure announces itself and rolls back, so neither the plans nor the
    // category are removed alone.
    const auto rollBack = [&] {
        emit writeFailed(what);
        query.exec(QStringLiteral("ROLLBACK"));
        query.finish();
        return false;
    };
    if (!query.exec(QStringLiteral("BEGIN TRANSACTION"))) {
        qCWarning(lcPlanNote) << "BEGIN TRANSACTION failed:" << query.lastError().text();
        query.finish();
        emit writeFailed(what);
        return false;
    }
    // The category's plans are deleted first and explicitly. Otherwise the foreign key would only
    // set their category to NULL, and they would reappear under no category.
    if (!run(query, QStringLiteral("DELETE FROM plans WHERE category_id=?"), { id })) {
        qCWarning(lcPlanNote) << "delete plans failed for category" << id << ":" << query.lastError().text();
        return rollBack();
    }
    if (!run(query, QStringLiteral("DELETE FROM categories WHERE id=?"), { id })) {
        qCWarning(lcPlanNote) << "delete category failed for id" << id << ":" << query.lastError().text();
        return rollBack();
    }
    if (!query.exec(QStringLiteral("COMMIT"))) {
        qCWarning(lcPlanNote) << "COMMIT failed:" << query.lastError().text();
        return rollBack();
    }
    query.finish();
    emit categoriesChanged();
    // No per-plan signal is sent, so listeners of plansChanged reload instead.
    emit plansChanged();
    return true;
}

QList<PlanNoteCategory> PlanNoteMananger::getCategories() const
{
    QList<PlanNoteCategory> categories;
    if (!openForReading())
        return categories;
    QSqlQuery query(QSqlDatabase::database(m_connectionName, false));
    if (query.exec(QStringLiteral("SELECT id, name, created_at FROM categories ORDER BY id ASC"))) {
        while (query.next()) {
            PlanNoteCategory category;
            category.id = query.value(0).toLongLong();
            category.name = query.value(1).toString();
            category.createdAt = timestamp(query.value(2).toString());
            categories.append(category);
        }
    } else {
        qCWarning(lcPlanNote) << "cannot read the categories:" << query.lastError().text();
    }
    query.finish();
    return categories;
}

bool PlanNoteMananger::insertPlan(QSqlDatabase& db, const QString& name, const QDate& scheduled,
    qlonglong categoryId, int status, int progress, qlonglong* newId, QString* error)
{
    // One stamp serves as both created and updated time. It is in the UTC ISO form that timestamp
    // reads back on its fast path.
    const QString stamp = now().toUTC().toString(Qt::ISODate);
    QSqlQuery query(db);
    const bool ok = query.prepare(QStringLiteral(
                        "INSERT INTO plans(name, scheduled_time, status, progress_percent, category_id, "
                        "created_at, updated_at) VALUES(?, ?, ?, ?, ?, ?, ?)"))
        && [&] {
               for (const QVariant& value : QVariantList {
                        name, isoDay(scheduled), status, progress, categoryValue(categoryId), stamp, stamp })
                   query.addBindValue(value);
               return query.exec();
           }();
    // error and newId are written without a null check, so callers must pass both.
    if (!ok) {
        *error = query.lastError().text();
        return false;
    }
    *newId = query.lastInsertId().toLongLong();
    query.finish();
    return true;
}

bool PlanNoteMananger::addPlan(const QString& name, const QDate& scheduled, qlonglong categoryId, int status,
    int progress, PlanNoteItem* out)
{
    // out is filled before the write, so the caller sees the requested values even when the write
    // fails; its id is set only after success.
    if (out) {
        out->name = name;
        out->scheduledTime = scheduled;
        out->status = static_cast<PlanNoteStatus>(status);
        out->progressPercent = progress;
        out->categoryId = categoryId;
        out->createdAt = out->updatedAt = now();
    }
    const QString what = QStringLiteral("添加计划");
    if (!prepareWrite(what))
        return false;
    QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
    qlonglong id = -1;
    QString error;
    if (!insertPlan(db, name, scheduled, categoryId, status, progress, &id, &error)) {
        qCWarning(lcPlanNote).noquote() << "plan database write failed:" << what << error;
        emit writeFailed(what);
        return false;
    }
    if (out)
        out->id = id;
    // The list model's direct connection adds its row before this returns.
    emit planAddedChanged(id);
    return true;
}

bool PlanNoteMananger::updatePlan(
    qlonglong id, const QString& name, int status, int progress, qlonglong categoryId)
{
    const QString what = QStringLiteral("修改计划");
    if (!prepareWrite(what))
        return false;
    QSqlQuery query(QSqlDatabase::database(m_connectionName, false));
    // The day is not part of the update, so a plan keeps the day it was added for.
    if (!run(query,
            QStringLiteral("UPDATE plans SET name=?, status=?, progress_percent=?, category_id=?, "
                           "updated_at=? WHERE id=?"),
            { name, status, progress, categoryValue(categoryId), now().toUTC().toString(Qt::ISODate), id })) {
        reportFailure(what, query);
        return false;
    }
    emit planUpdatedChanged(id);
    return true;
}

bool PlanNoteMananger::setPlanStarred(qlonglong id, bool starred)
{
    const QString what = QStringLiteral("标记星标");
    if (!prepareWrite(what))
        return false;
    QSqlQuery query(QSqlDatabase::database(m_connectionName, false));
    if (!run(query, QStringLiteral("UPDATE plans SET is_starred=?, updated_at=? WHERE id=?"),
            { starred ? 1 : 0, now().toUTC().toString(Qt::ISODate), id })) {
        reportFailure(what, query);
        return false;
    }
    emit planUpdatedChanged(id);
    return true;
}

bool PlanNoteMananger::deletePlan(qlonglong id)
{
    const QString what = QStringLiteral("删除计划");
    if (!prepareWrite(what))
        return false;
    QSqlQuery query(QSqlDatabase::database(m_connectionName, false));
    // Deleting a missing id still runs without error, so planDeletedChagned is emitted for it too.
    if (!run(query, QStringLiteral("DELETE FROM plans WHERE id=?"), { id })) {
        reportFailure(what, query);
        return false;
    }
    emit planDeletedChagned(id);
    return true;
}

QList<PlanNoteItem> PlanNoteMananger::readPlans(
    const QString& sql, const QVariantList& values, bool withStar) const
{
    QList<PlanNoteItem> plans;
    if (!openForReading())
        return plans;
    QSqlQuery query(QSqlDatabase::database(m_connectionName, false));
    // Forward-only lets the driver step through rows without keeping those already read.
    query.setForwardOnly(true);
    bool ok = query.prepare(sql);
    for (const QVariant& value : values)
        query.addBindValue(value);
    ok = ok && query.exec();
    if (!ok)
        qCWarning(lcPlanNote) << "cannot read plans:" << query.lastError().text();
    while (ok && query.next()) {
        PlanNoteItem plan;
        plan.id = query.value(0).toLongLong();
        plan.name = query.value(1).toString();
        plan.scheduledTime = scheduledDay(query.value(2).toString());
        plan.status = static_cast<PlanNoteStatus>(query.value(3).toInt());
        plan.progressPercent = query.value(4).toInt();
        // A NULL category comes back as 0, and the list model's isShown treats 0 or less as no
        // category.
        plan.categoryId = query.value(5).isNull() ? 0 : query.value(5).toLongLong();
        plan.createdAt = timestamp(query.value(6).toString());
        plan.updatedAt = timestamp(query.value(7).toString());
        if (withStar)
            plan.isStarred = query.value(8).toLongLong() != 0;
        plans.append(plan);
    }
    query.finish();
    return plans;
}

PlanNoteItem PlanNoteMananger::getPlan(qlonglong id) const
{
    const QList<PlanNoteItem> plans
        = readPlans(kPlanColumns + kStar + QStringLiteral(" FROM plans WHERE id=?"), { id });
    // No row gives a default item whose id of -1 fails isValid.
    return plans.isEmpty() ? PlanNoteItem() : plans.first();
}

QList<QDate> PlanNoteMananger::daysShown(bool weekend, const QDate& date)
{
    // With weekend plans on, a Friday, Saturday or Sunday stands for all three; from a Sunday the
    // loop steps back two days to the Friday. Other days, or any day with weekend plans off, stand
    // for themselves.
    if (!weekend || !isWeekendDay(date))
        return { date };
    QDate friday = date;
    while (friday.dayOfWeek() != Qt::Friday)
        friday = friday.addDays(-1);
    return { friday, friday.addDays(1), friday.addDays(2) };
}

namespace {
// The day condition of a list read and its values, for one day or a weekend.
QString dayCondition(const QList<QDate>& days, QVariantList& values)
{
    for (const QDate& day : days)
        values.append(isoDay(day));
    // daysShown gives one day or three, matching the one or three placeholders.
    return days.size() == 1 ? QStringLiteral("scheduled_time = ?")
                            : QStringLiteral("scheduled_time IN (?, ?, ?)");
}
} // namespace

QList<PlanNoteItem> PlanNoteMananger::getPlans(bool weekend, const QDate& date) const
{
    QVariantList values;
    const QString days = dayCondition(daysShown(weekend, date), values);
    return readPlans(kPlanColumns + kStar + QStringLiteral(" FROM plans WHERE ") + days + kOrder, values);
}

QList<PlanNoteItem> PlanNoteMananger::getPlansByCategory(qlonglong categoryId, const QDate& date) const
{
    // The setting object holds what the file says whenever a save succeeded,
    // and what the user chose when one failed.
    const bool weekend = m_settings->weekendPlanEnabled();
    QVariantList values;
    // Any id of 0 or less selects the plans without a category, matching how categoryValue stores
    // them.
    QString category = QStringLiteral("category_id IS NULL AND ");
    if (categoryId > 0) {
        category = QStringLiteral("category_id=? AND ");
        values.append(categoryId);
    }
    const QString days = dayCondition(daysShown(weekend, date), values);
    return readPlans(
        kPlanColumns + kStar + QStringLiteral(" FROM plans WHERE ") + category + days + kOrder, values);
}

QList<PlanNoteItem> PlanNoteMananger::getTodayPlans(qlonglong categoryId) const
{
    QVariantList values;
    QString category = QStringLiteral("category_id IS NULL AND ");
    if (categoryId > 0) {
        category = QStringLiteral("category_id=? AND ");
        values.append(categoryId);
    }
    // Today comes from the manager's clock. This read uses no weekend days and no star column.
    values.append(isoDay(today()));
    return readPlans(kPlanColumns + QStringLiteral(" FROM plans WHERE ") + category
            + QStringLiteral("scheduled_time = ?") + kOrder,
        values, false);
}

void PlanNoteMananger::checkPlanDate()
{
    const QDate current = today();
    // Unfinished plans are copied before dayChanged is emitted, so a list that reloads on it
    // already finds the copies.
    carryOverOnNewDay(current);
    const QDate previous = m_checkedDay;
    m_checkedDay = current;
    // The first check of a run has no previous day and emits nothing.
    if (previous.isValid() && previous != current)
        emit dayChanged(previous, current);
}

void PlanNoteMananger::carryOverOnNewDay(const QDate& current)
{
    const QDate last = m_settings->lastPlanDate();
    qCInfo(lcPlanNote) << "------------------------";
    qCInfo(lcPlanNote).noquote() << current.toString(Qt::TextDate) + QStringLiteral(",last:")
            + last.toString(Qt::TextDate);
    // A first run records today without copying anything. A last date on or after today, as after
    // the clock moved back, leaves everything as it is.
    if (last.isValid()) {
        if (last >= current)
            return;
        if (!carryOverUnfinishedPlans(current))
            return; // tried again at the next check; what is there already is not copied twice
    }
    m_settings->setLastPlanDate(current);
}

bool PlanNoteMananger::carryOverUnfinishedPlans(const QDate& current)
{
    // With the switch off nothing is copied, but the date still moves on.
    if (!m_settings->autoAddUnfinishedTasks())
        return true;
    const QDate last = m_settings->lastPlanDate();
    if (!last.isValid() || last >= current)
        return true;
    const bool weekend = m_settings->weekendPlanEnabled();

    // The last day, or with weekend plans its whole weekend, Friday first.
    QList<PlanNoteItem> source;
    // Source plans come from every category, one day at a time. With weekend plans on and Saturday
    // as the last day, that means the plans of that Friday, Saturday and Sunday.
    for (const QDate& day : daysShown(weekend, last))
        source += getPlans(false, day);

    // Today's names are collected once: two unfinished plans of one name are both copied.
    QSet<QString> presentToday;
    // A plan is copied only if no plan of the same name is on today's day or days, in any
    // category.
    for (const PlanNoteItem& plan : getPlans(weekend, current))
        presentToday.insert(plan.name);
    QList<PlanNoteItem> copies;
    for (const PlanNoteItem& plan : source) {
        if (PlanNote::isUnfinished(plan.status) && !presentToday.contains(plan.name))
            copies.append(plan);
    }
    if (copies.isEmpty())
        return true;

    const QString what = QStringLiteral("自动添加未完成任务");
    // Retried every minute: the user hears of it once, not every time.
    const auto failed = [this, &what] {
        if (!m_carryOverFailing)
            emit writeFailed(what);
        m_carryOverFailing = true;
        return false;
    };
    if (!prepareWrite(what, false))
        return failed();
    QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
    // All copies or none, so that a retry never finds half of them.
    if (!db.transaction()) {
        qCWarning(lcPlanNote) << "BEGIN TRANSACTION failed:" << db.lastError().text();
        return failed();
    }
    QList<qlonglong> ids;
    for (const PlanNoteItem& plan : copies) {
        qlonglong id = -1;
        QString error;
        // Copies keep name, category, status and progress but take today's day and new stamps;
        // their stars are not copied.
        if (!insertPlan(db, plan.name, current, plan.categoryId > 0 ? plan.categoryId : -1, plan.status,
                plan.progressPercent, &id, &error)) {
            qCWarning(lcPlanNote).noquote() << "plan database write failed:" << what << error;
            db.rollback();
            return failed();
        }
        ids.append(id);
    }
    if (!db.commit()) {
        qCWarning(lcPlanNote) << "COMMIT failed:" << db.lastError().text();
        db.rollback();
        return failed();
    }
    // A success ends the failing spell, so the next failure is announced again.
    m_carryOverFailing = false;
    // New plans are announced only after the commit, so listeners never see a plan that was rolled
    // back.
    for (qlonglong id : ids)
        emit planAddedChanged(id);
    qCInfo(lcPlanNote).noquote() << "自动添加了" << ids.size() << "个未完成的任务到" << isoDay(current)
                                 << "（来自上次启动日期" << isoDay(last) << "）";
    return true;
}

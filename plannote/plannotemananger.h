#pragma once

#include "plannotecategory.h"
#include "plannoteitem.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QTimer>

#include <functional>

class PlanNoteCommon;
class QSqlDatabase;
class QSqlQuery;

// Owns the plan categories and plans in the SQLite file "plannotes.db":
// every operation is one statement (or one transaction), and each change is
// announced after it is complete. Once a day, and every minute while running,
// it checks the date and carries unfinished plans over to the new day.
//
// Writes return false when nothing was stored. Besides the log, every failed
// write that is not the user's own doing (a category name that exists
// already) emits writeFailed(what), so that the page or the desktop window
// can tell the user that the change was not kept.
class PlanNoteMananger : public QObject
{
    Q_OBJECT
public:
    using Clock = std::function<QDateTime()>;
    static constexpr int kDateCheckIntervalMs = 60000;
    static constexpr int kDefaultBusyTimeoutMs = 3000;

    // settings: never null, not owned; it outlives the manager.
    // dbPath: the program passes PathMananger::planNotesDbFilePath(), connectionName
    // PathMananger::planDbConnectionName().
    PlanNoteMananger(PlanNoteCommon* settings, const QString& dbPath,
        const QString& connectionName = QStringLiteral("countdown_plan_db"), QObject* parent = nullptr);
    // Closes and removes the named connection.
    ~PlanNoteMananger() override;

    PlanNoteCommon* settings() const { return m_settings; }
    QString databasePath() const { return m_dbPath; }
    QString connectionName() const { return m_connectionName; }
    // The source of "now" (timestamps, today's date); tests move time with it.
    void setClock(Clock clock);
    QDateTime now() const;
    QDate today() const { return now().date(); }
    // How long a statement waits for another process's lock; set before the first open.
    void setBusyTimeout(int milliseconds);

    // Opens the file (a damaged one is moved aside first), creates the tables
    // and indexes, runs the date check once and starts the minute timer.
    bool initialize();

    bool addCategory(const QString& name, qlonglong* newId = nullptr);
    bool renameCategory(qlonglong id, const QString& name);
    // Deletes the category and all its plans in one transaction.
    bool deleteCategory(qlonglong id);
    QList<PlanNoteCategory> getCategories() const;

    // A category id of 0 or less files the plan under no category.
    bool addPlan(const QString& name, const QDate& scheduled, qlonglong categoryId, int status = 0,
        int progress = 0, PlanNoteItem* out = nullptr);
    bool updatePlan(qlonglong id, const QString& name, int status, int progress, qlonglong categoryId);
    bool setPlanStarred(qlonglong id, bool starred);
    bool deletePlan(qlonglong id);
    // A record with id -1 when there is no such plan.
    PlanNoteItem getPlan(qlonglong id) const;
    // All categories; with weekend true and a Friday, Saturday or Sunday,
    // the plans of that whole weekend, Friday's first.
    QList<PlanNoteItem> getPlans(bool weekend, const QDate& date) const;
    // One category (0 or less: the plans without one), weekend-aware by the
    // "weekendPlanEnabled" setting.
    QList<PlanNoteItem> getPlansByCategory(qlonglong categoryId, const QDate& date) const;
    // One category, today only; the records carry no star.
    QList<PlanNoteItem> getTodayPlans(qlonglong categoryId) const;

    // The days a list read covers: the date alone, or, with weekend true and a
    // Friday, Saturday or Sunday, that weekend's Friday, Saturday and Sunday.
    static QList<QDate> daysShown(bool weekend, const QDate& date);

public slots:
    // Runs at start and every minute: on the first check of a new day the
    // unfinished plans of the last day are carried over to today, and
    // dayChanged tells what shows "today" to move on.
    void checkPlanDate();

signals:
    void databaseInitialized(bool ok);
    void categoriesChanged();
    void plansChanged();
    void planAddedChanged(qlonglong id);
    void planUpdatedChanged(qlonglong id);
    void planDeletedChagned(qlonglong id);
    // The local date moved on (midnight, or the clock set) while running.
    void dayChanged(const QDate& previous, const QDate& today);
    // what: the change that was not kept, in the user's words ("添加计划", ...).
    void writeFailed(const QString& what);

private:
    bool openDatabase();
    bool openForReading() const;
    bool openAndCheck(QSqlDatabase& db);
    bool moveDamagedFileAside();
    bool createTables();
    // Opens the connection for a write and makes the day's backup first.
    bool prepareWrite(const QString& what, bool tell = true);
    void backupBeforeFirstWrite(QSqlDatabase& db);
    void reportFailure(const QString& what, const QSqlQuery& query, bool uniqueNameIsUsers = false);
    bool insertPlan(QSqlDatabase& db, const QString& name, const QDate& scheduled, qlonglong categoryId,
        int status, int progress, qlonglong* newId, QString* error);
    // False when the copies could not be stored; the check then runs again.
    bool carryOverUnfinishedPlans(const QDate& today);
    void carryOverOnNewDay(const QDate& current);
    QList<PlanNoteItem> readPlans(const QString& sql, const QVariantList& values, bool withStar = true) const;

    PlanNoteCommon* m_settings;
    QString m_dbPath;
    QString m_connectionName;
    Clock m_clock;
    int m_busyTimeoutMs = kDefaultBusyTimeoutMs;
    QTimer m_dateCheckTimer;
    // The file is checked once per session, on its first open.
    bool m_checked = false;
    // A damaged file that could not be moved aside: nothing is written over it.
    bool m_damagedFileInPlace = false;
    bool m_fileExistedAtOpen = false;
    bool m_schemaReady = false;
    bool m_backupDone = false;
    bool m_carryOverFailing = false;
    // The day of the last date check; invalid before the first.
    QDate m_checkedDay;
};

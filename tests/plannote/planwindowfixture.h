/*
 * Sets up a plan store for window tests: loaded settings and a database file in a temporary
 * directory of its own, with a clock held at 9:00 on the given day that a test moves by assigning
 * now. The store is initialized in the constructor, so the add helpers work at once.
 * addPlansInBulk bypasses the store and writes rows through a separate connection in one
 * transaction. Members are built in declaration order, so dir exists before settings and store use
 * it, and they are destroyed in reverse, so dir goes last.
 */
#pragma once

// A plan store and its settings in a temporary folder, on a fixed clock.
#include "plannotecommon.h"
#include "plannotemananger.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>

#include <memory>

struct PlanWindowFixture
{
    explicit PlanWindowFixture(const QDate& day = QDate(2025, 1, 31))
        : now(day, QTime(9, 0))
    {
        // Qt keeps named connections for the whole process, so each fixture takes a new number to
        // avoid replacing a connection that another fixture still holds.
        static int connections = 0;
        settings = std::make_unique<PlanNoteCommon>(dir.filePath(QStringLiteral("plannotes.ini")));
        settings->load();
        store
            = std::make_unique<PlanNoteMananger>(settings.get(), dir.filePath(QStringLiteral("plannotes.db")),
                QStringLiteral("plan_window_test_%1").arg(++connections));
        // The lambda reads the fixture's now each time, so moving now moves the store's clock;
        // store is destroyed before the other members it captures.
        store->setClock([this] { return now; });
        // One process: a locked file is another test's doing, fail at once.
        store->setBusyTimeout(0);
        store->initialize();
    }

    qlonglong addCategory(const QString& name)
    {
        // Stays -1 if the store does not set an id.
        qlonglong id = -1;
        store->addCategory(name, &id);
        return id;
    }
    qlonglong addPlan(
        const QString& name, const QDate& day, qlonglong category, int status = 0, int progress = 0)
    {
        PlanNoteItem out;
        store->addPlan(name, day, category, status, progress, &out);
        return out.id;
    }

    // Many plans in one transaction, past the store (one commit each is slow).
    void addPlansInBulk(const QStringList& names, const QDate& day, qlonglong category)
    {
        // The inner block destroys db and query before removeDatabase, which needs the connection
        // to be out of use.
        const QString connection = QStringLiteral("plan_window_bulk");
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
            db.setDatabaseName(dir.filePath(QStringLiteral("plannotes.db")));
            db.open();
            db.transaction();
            QSqlQuery query(db);
            query.prepare(QStringLiteral("INSERT INTO plans(name, scheduled_time, status, progress_percent, "
                                         "category_id, created_at, updated_at) VALUES(?, ?, 0, 0, ?, ?, ?)"));
            // created_at and updated_at both take the fixture clock in UTC as ISO text, and
            // scheduled_time takes the day as yyyy-MM-dd, e.g. 2025-01-31.
            const QString stamp = now.toUTC().toString(Qt::ISODate);
            for (const QString& name : names) {
                query.addBindValue(name);
                query.addBindValue(day.toString(Qt::ISODate));
                query.addBindValue(category);
                query.addBindValue(stamp);
                query.addBindValue(stamp);
                query.exec();
            }
            // All rows become visible together with this one commit.
            db.commit();
        }
        QSqlDatabase::removeDatabase(connection);
    }

    QTemporaryDir dir;
    QDateTime now;
    std::unique_ptr<PlanNoteCommon> settings;
    std::unique_ptr<PlanNoteMananger> store;
};

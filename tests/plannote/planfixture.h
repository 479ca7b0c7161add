#pragma once

// A plan store on a real SQLite file in a temporary directory, with a clock
// the test moves. Shared by the plan-note store and list-model tests.
#include "plannotecommon.h"
#include "plannotemananger.h"

#include <QDateTime>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>
#include <QVariant>

#include <memory>

namespace plans {

// Thursday 2025-03-06 .. Monday 2025-03-10 around a weekend.
inline QDate thursday()
{
    return QDate(2025, 3, 6);
}
inline QDate friday()
{
    return QDate(2025, 3, 7);
}
inline QDate saturday()
{
    return QDate(2025, 3, 8);
}
inline QDate sunday()
{
    return QDate(2025, 3, 9);
}
inline QDate monday()
{
    return QDate(2025, 3, 10);
}

inline bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

inline QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A second connection of its own to a database file, as another program
// would have; removed when it goes out of scope.
class RawConnection
{
public:
    explicit RawConnection(const QString& path)
        : m_name(QStringLiteral("raw-") + QUuid::createUuid().toString(QUuid::Id128))
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
        db.open();
    }
    ~RawConnection()
    {
        QSqlDatabase::database(m_name, false).close();
        QSqlDatabase::removeDatabase(m_name);
    }
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    bool exec(const QString& sql, const QVariantList& values = {})
    {
        QSqlQuery query(QSqlDatabase::database(m_name, false));
        query.prepare(sql);
        for (const QVariant& value : values)
            query.addBindValue(value);
        const bool ok = query.exec();
        query.finish();
        return ok;
    }
    // The first column of every row.
    QVariantList column(const QString& sql, const QVariantList& values = {})
    {
        QVariantList result;
        QSqlQuery query(QSqlDatabase::database(m_name, false));
        query.prepare(sql);
        for (const QVariant& value : values)
            query.addBindValue(value);
        if (query.exec()) {
            while (query.next())
                result.append(query.value(0));
        }
        query.finish();
        return result;
    }
    QVariant value(const QString& sql, const QVariantList& values = {})
    {
        const QVariantList all = column(sql, values);
        return all.isEmpty() ? QVariant() : all.first();
    }

private:
    QString m_name;
};

// Settings (not loaded: nothing is written) and a manager on dir/plannotes.db,
// on its own connection name.
struct Store
{
    explicit Store(const QString& dir, const QDateTime& start)
        : now(start)
        , settings(std::make_unique<PlanNoteCommon>(dir + QStringLiteral("/plannotes.ini")))
    {
        dbPath = dir + QStringLiteral("/plannotes.db");
        open();
    }
    // A new manager on the same file, as at the next start of the program.
    void open()
    {
        manager.reset();
        manager = std::make_unique<PlanNoteMananger>(settings.get(), dbPath,
            QStringLiteral("plan-test-") + QUuid::createUuid().toString(QUuid::Id128));
        manager->setClock([this] { return now; });
        manager->setBusyTimeout(0);
    }

    QString dbPath;
    QDateTime now;
    std::unique_ptr<PlanNoteCommon> settings;
    std::unique_ptr<PlanNoteMananger> manager;
};

inline QDateTime noonOf(const QDate& day)
{
    return QDateTime(day, QTime(12, 0));
}

inline QStringList names(const QList<PlanNoteItem>& list)
{
    QStringList result;
    for (const PlanNoteItem& plan : list)
        result.append(plan.name);
    return result;
}
} // namespace plans

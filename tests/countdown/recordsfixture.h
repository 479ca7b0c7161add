#pragma once

// Small helpers shared by the countdown store and list-model tests.
#include "countdownitem.h"
#include "countdownmanager.h"

#include <QDateTime>
#include <QFile>
#include <QUuid>
#include <QVariantMap>

namespace records {

// Every field of a record, by key name, for whole-record comparisons.
inline QVariantMap fields(const CountDownItem& item)
{
    QVariantMap map;
    item.forEachStoredValue([&map](const QString& key, const QVariant& value) { map.insert(key, value); });
    map.insert("timerType", item.timerType);
    return map;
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

// The records as a fresh process would read them: QSettings keeps parsed
// files cached per path, so the file is read back through a copy.
inline QList<CountDownItem> reload(const QString& path)
{
    const QString copy = path + QStringLiteral(".copy-") + QUuid::createUuid().toString(QUuid::Id128);
    if (!QFile::copy(path, copy))
        return {};
    const QList<CountDownItem> items = CountDownManager(copy).getAll();
    QFile::remove(copy);
    return items;
}

// A fixed day, 2025-03-01, at the given time of day.
inline QDateTime at(const QString& time)
{
    return QDateTime(QDate(2025, 3, 1), QTime::fromString(time, QStringLiteral("HH:mm:ss")));
}

// addItem with the editor's usual values; only what a test varies is given.
inline CountDownItem add(CountDownManager& manager, const QString& name, int startTimeType = 0,
    const QString& customStartDate = QString())
{
    return manager.addItem(name, QStringLiteral("2025/12/31"), QStringLiteral("18:00:00"), 1, true, false, 5,
        QStringLiteral("#112233"), 24, startTimeType, customStartDate,
        { QStringLiteral("0"), QStringLiteral("4") }, QStringLiteral("Noto Sans"), QString(),
        QStringLiteral("#000000"), 40, 0, 0);
}

} // namespace records

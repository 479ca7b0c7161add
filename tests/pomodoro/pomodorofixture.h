#pragma once

// Small helpers shared by the pomodoro store and list-model tests.
#include "pomodoroitem.h"
#include "pomodoromanager.h"

#include <QFile>
#include <QTemporaryDir>

namespace pomodoros {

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
inline QList<PomodoroItem> reload(const QString& path)
{
    // A folder of its own: the reading store saves on destruction, with its backups.
    QTemporaryDir dir;
    const QString copy = dir.filePath(QStringLiteral("pomodoros.ini"));
    if (!QFile::copy(path, copy))
        return {};
    QList<PomodoroItem> items;
    PomodoroManager manager(copy);
    for (const PomodoroItem* item : manager.getAllItems())
        items.append(*item);
    return items;
}

// addItem with the editor's usual values; only the name varies.
inline PomodoroItem add(PomodoroManager& manager, const QString& name)
{
    return manager.addItem(name, 1, 0, QStringLiteral("09:00:00"), 1, 2, 3, QString(), true, true, false, 5,
        QStringLiteral("系统默认"), QStringLiteral("#FFFFFF"), 12.0, 14, QStringLiteral("#000000"), 0);
}

} // namespace pomodoros

/*
 * Builds the paths of the program's data files, all in one "countdown" folder under the user's
 * documents location; each path call goes through dataDir(), which creates that folder when it is
 * missing.
 */
#include "pathmananger.h"

#include <QDebug>
#include <QDir>
#include <QStandardPaths>

QString PathMananger::dataDir()
{
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
                        + QStringLiteral("/countdown");
    // A failed mkpath only warns: the path is still returned, so a store opening a file there
    // meets the failure itself.
    if (!QDir(dir).exists() && !QDir().mkpath(dir))
        qWarning() << "cannot create data directory" << dir;
    return dir;
}

QString PathMananger::recordsFilePath()
{
    return dataDir() + QStringLiteral("/records.ini");
}

QString PathMananger::pomodorosFilePath()
{
    return dataDir() + QStringLiteral("/pomodoros.ini");
}

QString PathMananger::planNotesSettingsFilePath()
{
    return dataDir() + QStringLiteral("/plannotes.ini");
}

QString PathMananger::planNotesDbFilePath()
{
    return dataDir() + QStringLiteral("/plannotes.db");
}

QString PathMananger::planDbConnectionName()
{
    return QStringLiteral("countdown_plan_db");
}

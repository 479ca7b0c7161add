/*
 * Finds the notification sound relative to a program folder. It looks beside the program first,
 * then under the installed data path. When neither file exists, it still returns the path beside
 * the program.
 */
#include "appfiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#ifndef COUNTDOWN_DATA_FROM_BIN
#define COUNTDOWN_DATA_FROM_BIN "../share/countdown"
#endif

namespace {
const char kSound[] = "sounds/notification.wav";
}

QString AppFiles::notificationSound()
{
    return notificationSound(QCoreApplication::applicationDirPath());
}

QString AppFiles::notificationSound(const QString& programDir)
{
    const QDir dir(programDir);
    const QString beside = QDir::cleanPath(dir.filePath(QLatin1String(kSound)));
    if (QFileInfo(beside).isFile())
        return beside;
    // With the default suffix, /usr/bin gives /usr/share/countdown/sounds/notification.wav.
    const QString installed
        = QDir::cleanPath(dir.filePath(QStringLiteral(COUNTDOWN_DATA_FROM_BIN "/") + QLatin1String(kSound)));
    if (QFileInfo(installed).isFile())
        return installed;
    return beside;
}

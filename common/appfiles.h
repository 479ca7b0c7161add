#pragma once

#include <QString>

// Finds the files the program ships beside itself. From the build folder (and
// on Windows) they sit next to the executable; installed on Linux they live in
// the data folder of the prefix, e.g. /usr/bin/countdown and
// /usr/share/countdown/sounds/notification.wav.
class AppFiles
{
public:
    // The notification chime of the running program.
    static QString notificationSound();
    // The same for a program in programDir: the first place where the file
    // exists, else the place next to the program.
    static QString notificationSound(const QString& programDir);
};

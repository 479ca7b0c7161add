#pragma once

#include <QObject>

// Names the data directory and the data files. Every call makes sure the
// directory exists, so stores can open their files at any time.
class PathMananger : public QObject
{
    Q_OBJECT
public:
    static QString dataDir();
    static QString recordsFilePath();
    static QString pomodorosFilePath();
    static QString planNotesSettingsFilePath();
    static QString planNotesDbFilePath();
    static QString planDbConnectionName();
};

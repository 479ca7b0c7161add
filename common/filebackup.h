#pragma once

#include <QDate>
#include <QString>

// Dated copies of a data file, "<file>.bak-yyyyMMdd", next to it: the last
// good states a misread or a bad session can fall back on.
namespace FileBackup {
// "<file>.bak-yyyyMMdd" of the given day.
QString backupPath(const QString& filePath, const QDate& day);
// The dated copies of filePath, newest first.
QStringList backups(const QString& filePath);
// Copies filePath to its backup of the day unless that one exists already
// (the first state of a day is the one kept). True when a copy of the day
// is in place afterwards or there was nothing to copy.
bool backUp(const QString& filePath, const QDate& day);
// Removes all but the newest `keep` copies.
void prune(const QString& filePath, int keep = 5);
} // namespace FileBackup

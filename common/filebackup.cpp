/*
 * Keeps dated copies of a data file next to it. backUp makes at most one copy per day, backups
 * finds the copies by their exact name pattern, newest first, and prune deletes from the end of
 * that list. The yyyyMMdd stamp makes name order equal date order, which both rely on.
 */
#include "filebackup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace FileBackup {

QString backupPath(const QString& filePath, const QDate& day)
{
    return filePath + QStringLiteral(".bak-") + day.toString(QStringLiteral("yyyyMMdd"));
}

QStringList backups(const QString& filePath)
{
    const QFileInfo info(filePath);
    const QDir dir = info.absoluteDir();
    // The glob below also admits names such as "x.bak-old"; this pattern keeps only exactly eight
    // digits, and escaping the file name stops its dots from matching any character.
    const QRegularExpression dated(
        QStringLiteral("^%1\\.bak-\\d{8}$").arg(QRegularExpression::escape(info.fileName())));
    QStringList found;
    const QStringList names = dir.entryList(
        { info.fileName() + QStringLiteral(".bak-*") }, QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString& name : names) {
        if (dated.match(name).hasMatch())
            found.prepend(dir.filePath(name)); // yyyyMMdd sorts by date: reversed, newest first
    }
    return found;
}

bool backUp(const QString& filePath, const QDate& day)
{
    const QFileInfo info(filePath);
    if (!info.isFile())
        return true;
    const QString target = backupPath(filePath, day);
    if (QFileInfo::exists(target))
        return true;
    // QFile::copy writes a temporary file and renames it: no half copy
    // ever carries the dated name.
    return QFile::copy(filePath, target);
}

void prune(const QString& filePath, int keep)
{
    const QStringList found = backups(filePath);
    // Negative keep clamps to 0 and removes every copy; keep 5 with 7 copies removes indexes 5 and
    // 6, the two oldest.
    for (int i = qMax(0, keep); i < found.size(); ++i)
        QFile::remove(found.at(i));
}

} // namespace FileBackup

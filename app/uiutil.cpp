/*
 * Runs the QML file-open helper. Each call builds a new modal QFileDialog and sets the desktop as
 * its start directory on the first call only. It then applies the mode, title and filters and
 * turns the accepted selection into URL strings.
 */
#include "uiutil.h"

#include <QDebug>
#include <QFileDialog>
#include <QStandardPaths>
#include <QUrl>

UiUtil::UiUtil(QObject* parent)
    : QObject(parent)
{ }

QStringList UiUtil::openFileDialog(bool selectMultiple, QString title, QStringList nameFilters)
{
    QFileDialog dialog(nullptr, QString(), QString(), QString());
    dialog.setOption(QFileDialog::DontUseCustomDirectoryIcons);
    if (!m_startDirSet) {
        // Later dialogs start where the previous one was left (Qt remembers it).
        dialog.setDirectory(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation));
        m_startDirSet = true;
    }
    // ExistingFiles lets the user pick several files, ExistingFile exactly one; either way only
    // files that exist can be chosen.
    dialog.setFileMode(selectMultiple ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    if (!title.isEmpty())
        dialog.setWindowTitle(title);
    if (!nameFilters.isEmpty())
        dialog.setNameFilters(nameFilters);

    if (dialog.exec() != QDialog::Accepted) {
        qInfo() << "file dialog cancel choose file.";
        return {};
    }
    QStringList result;
    const QList<QUrl> urls = dialog.selectedUrls();
    for (const QUrl& url : urls)
        result << url.toString();
    return result;
}

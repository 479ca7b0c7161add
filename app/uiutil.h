#pragma once

#include <QObject>
#include <QStringList>

// Helpers for QML that need widgets: the file-open dialog used by the
// editors' "选择字体文件". Published as the context property "uiUtil".
class UiUtil : public QObject
{
    Q_OBJECT
public:
    explicit UiUtil(QObject* parent = nullptr);

public slots:
    // Runs a modal file-open dialog and returns the chosen files as URL
    // strings ("file:///…"), in the dialog's order; empty when cancelled.
    // The first dialog opens on the desktop; later ones where the user left off.
    QStringList openFileDialog(bool selectMultiple, QString title, QStringList nameFilters);

private:
    bool m_startDirSet = false;
};

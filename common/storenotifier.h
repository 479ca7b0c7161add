#pragma once

#include <QObject>
#include <QString>

class SafeIniStore;

// Turns what the data stores report into notices for the user: one when
// saving stops working (not one per change), one when it works again, and
// one per damaged file kept aside, naming where it was kept.
class StoreNotifier : public QObject
{
    Q_OBJECT
public:
    explicit StoreNotifier(QObject* parent = nullptr);

    // Follows the store from now on. A file it already kept aside while
    // loading is told once the event loop runs, when the notice window exists.
    void watch(SafeIniStore* store);

signals:
    void notice(const QString& title, const QString& tip);

private:
    void onFileKeptAside(const QString& filePath, const QString& keptAt);
    void onSaveFailed(const QString& filePath);
    void onSaveWorksAgain(const QString& filePath);
};

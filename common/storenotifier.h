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
    // What a store does with a file it had to keep aside: the notice says it.
    enum class AfterKeptAside {
        ReadPartKept, // what could be read is used
        StartsEmpty, // nothing of it is used
    };

    explicit StoreNotifier(QObject* parent = nullptr);

    // Follows the store from now on. A file it already kept aside while
    // loading is told once the event loop runs, when the notice window exists.
    void watch(SafeIniStore* store, AfterKeptAside after = AfterKeptAside::ReadPartKept);

signals:
    void notice(const QString& title, const QString& tip);

private:
    void onFileKeptAside(const QString& filePath, const QString& keptAt, AfterKeptAside after);
    void onSaveFailed(const QString& filePath);
    void onSaveWorksAgain(const QString& filePath);
};

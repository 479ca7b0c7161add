#pragma once

#include "countdownitem.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QTimer>

#include <functional>
#include <future>

class SafeIniStore;

// Owns every countdown: keeps them in display order (newest first), rewrites
// "records.ini" (through SafeIniStore) after every persistent change and announces each change with
// a notice signal carrying the countdown's uuid.
class CountDownManager : public QObject
{
    Q_OBJECT
public:
    using Clock = std::function<QDateTime()>;

    // What the records file held, and whether it was read whole.
    struct Records
    {
        QList<CountDownItem> items;
        bool whole = true;
    };
    // Reads the records file without touching any manager: safe on a worker thread.
    static Records readFile(const QString& filePath);
    // readFile() on a worker thread, to overlap the reading with the rest of the start.
    static std::future<Records> readInBackground(const QString& filePath);

    // filePath: the records file; the program passes PathMananger::recordsFilePath().
    explicit CountDownManager(const QString& filePath, QObject* parent = nullptr);
    // Takes the records read from filePath in the background (waiting for
    // the rest of the reading) instead of reading the file itself.
    CountDownManager(const QString& filePath, std::future<Records> records, QObject* parent = nullptr);
    // Writes what is still pending.
    ~CountDownManager() override;

    QString filePath() const;
    // The file underneath: its failures and kept-aside copies are told to the user.
    SafeIniStore* iniStore() const { return m_store; }
    // The source of "now" for every operation; tests move time with it.
    void setClock(Clock clock);
    // "Now" as the store sees it; the countdown windows read the same clock.
    QDateTime now() const;

    CountDownItem addItem(const QString& name, const QString& date, const QString& timePoint, int winIndex,
        bool showPopup, bool playSound, int advanceMinutes, const QString& fontColor, int fontSize,
        int startTimeType, const QString& customStartDate, const QStringList& displayModes,
        const QString& fontFamily, const QString& customFontPath, const QString& backgroundColor,
        int backgroundOpacity, int endTimeType, qint64 durationSeconds);
    void updateItem(const QString& uuid, const QString& name, const QString& date, const QString& timePoint,
        int winIndex, bool showPopup, bool playSound, int advanceMinutes, const QString& fontColor,
        int fontSize, int startTimeType, const QString& customStartDate, const QStringList& displayModes,
        const QString& fontFamily, const QString& customFontPath, const QString& backgroundColor,
        int backgroundOpacity, int endTimeType, qint64 durationSeconds);
    void deleteItem(const QString& uuid);
    CountDownItem getItem(const QString& uuid) const;
    QList<CountDownItem> getAll() const { return m_items; }

    void start(const QString& uuid);
    void restart(const QString& uuid);
    void pause(const QString& uuid);
    void resume(const QString& uuid);
    void stop(const QString& uuid);

    void setNoticed(const QString& uuid, bool noticed);
    void setWinPos(const QString& uuid, const QPoint& pos);
    void setTimerType(const QString& uuid, int timerType);
    void setUseWeekendCalculation(const QString& uuid, bool enabled);
    void setAutoShrinkEnabled(const QString& uuid, bool enabled);
    void refreshItem(const QString& uuid);

    void load();
    // Writes the whole list now. False when the file could not be written;
    // the records stay in memory and the next save writes them all again.
    bool save();
    // Changes are written together once the event loop turns (many changes
    // at once, e.g. at start, cost one write) and always before quitting;
    // flush() writes a pending change now.
    bool hasPendingSave() const { return m_pending; }
    void flush();

public slots:
    void showItem(const QString& uuid, bool show);

signals:
    void noticeNewItem(const QString& uuid);
    void noticeDeleteItem(const QString& uuid);
    void noticeUpdateItem(const QString& uuid);
    void noticeShowItem(const QString& uuid);
    void noticeNoticed(const QString& uuid, bool isNoticed);
    void noticeCountdownStarted(const QString& uuid);
    void noticeCountdownPaused(const QString& uuid);
    void noticeCountdownResumed(const QString& uuid);
    void noticeCountdownStopped(const QString& uuid);

private:
    // The records as loaded: a file not read whole is moved aside here, on the manager's thread.
    void take(Records records);
    int indexOf(const QString& uuid) const;
    // The record in the list, valid until the list changes; null when absent.
    CountDownItem* find(const QString& uuid);
    void scheduleSave();
    // The end of every run-state change: save, its own notice, then the update notice.
    void saveAndAnnounce(void (CountDownManager::*notice)(const QString&), const QString& uuid);

    SafeIniStore* m_store; // child
    QList<CountDownItem> m_items;
    Clock m_clock;
    QTimer m_saveTimer;
    bool m_pending = false; // changed since the last good write, also when that write failed
};

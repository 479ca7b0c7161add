#pragma once

#include "pomodoroitem.h"
#include "pomodorotask.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPoint>

#include <functional>

class SafeIniStore;

// Owns every pomodoro: keeps them in file order, rewrites "pomodoros.ini"
// whole after every change and then announces it with one notice signal
// naming the pomodoro. Unknown uuids change nothing and announce nothing.
class PomodoroManager : public QObject
{
    Q_OBJECT
public:
    using Clock = std::function<QDateTime()>;

    // filePath: the pomodoro file; the program passes PathMananger::pomodorosFilePath().
    // Loads the file at once.
    explicit PomodoroManager(const QString& filePath, QObject* parent = nullptr);
    // Saves, then frees the records.
    ~PomodoroManager() override;

    QString filePath() const;
    // The safe-save path of the file; Engine connects its notices to the user.
    SafeIniStore* iniStore() const { return m_store; }
    // The source of "now" (createDate, the names of kept-aside files).
    void setClock(Clock clock);
    QDateTime now() const;

    // Replaces the list with the file's records. False when the file could not
    // be read and was moved aside (the list is then empty).
    bool load();
    // Rewrites the whole file from the list. False when nothing was written:
    // the old file stays, the change stays in memory and the next save writes it.
    bool save();

    PomodoroItem addItem(const QString& name, int executionType, int cycleType, const QString& cycleTime,
        int cycleDay, int cycleWeekDay, int cycleMonth, const QString& fixedDateTime, bool autoStartNext,
        bool showPopup, bool playSound, int advanceMinutes, const QString& fontFamily, const QString& bgColor,
        double bgOpacity, int fontSize, const QString& fontColor, int winIndex);
    void updateItem(const QString& uuid, const QString& name, int executionType, int cycleType,
        const QString& cycleTime, int cycleDay, int cycleWeekDay, int cycleMonth,
        const QString& fixedDateTime, bool autoStartNext, bool showPopup, bool playSound, int advanceMinutes,
        const QString& fontFamily, const QString& bgColor, double bgOpacity, int fontSize,
        const QString& fontColor, int winIndex);
    void deleteItem(const QString& uuid);
    // Saves without a notice: the window moved itself.
    void setWinPos(const QString& uuid, const QPoint& pos);

    // The new task, or a default task (empty uuid) when the pomodoro is unknown.
    PomodoroTask addTask(const QString& uuid, const QString& name, int durations, const QString& desc);
    // False when the pomodoro or the task is unknown.
    bool updateTask(const QString& uuid, const QString& taskUuid, const QString& name, int durations,
        const QString& desc);
    bool deleteTask(const QString& uuid, const QString& taskUuid);

    // A copy; a default record (empty uuid) when unknown.
    PomodoroItem getItem(const QString& uuid) const;
    bool getItem(const QString& uuid, PomodoroItem& out) const;
    // The stored record itself, or null; valid until it is deleted or the list
    // reloaded. The window changes run-time and display fields through it and
    // calls save(), which announces nothing.
    PomodoroItem* findItem(const QString& uuid) const;
    // The stored list, in file order; the records are not copied.
    QList<PomodoroItem*> getAllItems() const { return m_items; }

public slots:
    void showItem(const QString& uuid, bool show);
    // The window runs its own timer; these are part of the interface only.
    void startCountdown(const QString& uuid);
    void restartCountdown(const QString& uuid);
    void pauseCountdown(const QString& uuid);
    void resumeCountdown(const QString& uuid);
    void stopCountdown(const QString& uuid);

signals:
    void noticeNewItem(const QString& uuid);
    void noticeDeleteItem(const QString& uuid);
    void noticeUpdateItem(const QString& uuid);
    void noticeShowItem(const QString& uuid);
    // Declared for listeners; nothing emits these.
    void noticePomodoroStarted(const QString& uuid);
    void noticePomodoroPaused(const QString& uuid);
    void noticePomodoroResumed(const QString& uuid);
    void noticePomodoroStopped(const QString& uuid);
    void noticePomodoroCompleted(const QString& uuid);
    void noticeTaskCompleted(const QString& uuid, int taskIndex);
    void noticeSessionCompleted(const QString& uuid);
    void noticeAddTask(const QString& uuid, int indexTask);
    void noticeDeleteTask(const QString& uuid, int indexTask);
    void noticeUpdateTask(const QString& uuid, int indexTask);
    // Emitted by the window on the store's behalf: shown or hidden until the next start.
    void noticeUiShowItem(const QString& uuid, bool show);

private:
    int indexOf(const QString& uuid) const;
    void clearItems();

    SafeIniStore* m_store; // child of this
    QList<PomodoroItem*> m_items; // owned
    Clock m_clock;
};

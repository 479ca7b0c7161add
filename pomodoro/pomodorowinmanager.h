#pragma once

#include "pomodoroclock.h"

#include <QMap>
#include <QObject>
#include <QRect>

#include <functional>

class PomodoroManager;
class PomodoroWidgetWin;
class QSoundEffect;

// Keeps one desktop window per pomodoro in step with the store: builds,
// re-applies, rebuilds (when the display level changes), shows, hides and
// destroys them, passes task changes on, and turns their notices into a
// sound and a pop-up request.
class PomodoroWinManager : public QObject
{
    Q_OBJECT
public:
    using SoundPlayer = std::function<void()>;
    using AreaSource = std::function<QRect()>;

    explicit PomodoroWinManager(PomodoroManager* store, QObject* parent = nullptr);
    ~PomodoroWinManager() override;

    // Replaces the notification sound (tests, machines without audio).
    void setSoundPlayer(SoundPlayer player) { m_soundPlayer = std::move(player); }
    // The clock of the windows built from now on.
    void setClock(PomodoroClock clock) { m_clock = std::move(clock); }
    // Where new windows open: the available area of the main window's screen
    // (the primary screen's until set).
    void setNewWindowArea(AreaSource area) { m_newWindowArea = std::move(area); }

    PomodoroWidgetWin* window(const QString& uuid) const { return m_windows.value(uuid); }
    int windowCount() const { return m_windows.size(); }

signals:
    void deadlineNotice(QString title, QString message);
    void windowShowAways(QString uuid, bool flag);
    // "删除计时器" in a window: the pomodoro is to be deleted as from the page.
    void deletePomodoro(QString uuid);

public slots:
    void handleNewItem(const QString& uuid);
    void handleDeleteItem(const QString& uuid);
    void handleUpdateItem(const QString& uuid);
    void handleShowItem(const QString& uuid);
    void handleNewTask(const QString& uuid, int indexTask);
    void handleDeleteTask(const QString& uuid, int indexTask);
    void handleUpdateTask(const QString& uuid, int indexTask);
    void loadAllItem();

private slots:
    void onDeadlineNotice(const QString& uuid, const QString& title, const QString& message);

private:
    void createWindow(const QString& uuid);
    void playSound();

    PomodoroManager* m_store;
    QMap<QString, PomodoroWidgetWin*> m_windows; // owned, without parent
    PomodoroClock m_clock = PomodoroClock::system();
    SoundPlayer m_soundPlayer;
    AreaSource m_newWindowArea;
    // Made at the first notice: loading it wakes the audio system.
    QSoundEffect* m_sound = nullptr;
};

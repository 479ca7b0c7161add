#pragma once

#include "desktopwidgetwin.h"
#include "pomodoroclock.h"

#include <QDateTime>
#include <QList>

class CountDownCard;
class DeadlineTimer;
class PomodoroManager;
class QGridLayout;
class QLabel;
class QPushButton;
class QTimer;
class QToolButton;
class QVBoxLayout;
struct PomodoroItem;

// The desktop window of one pomodoro: its name, five cards (current task,
// start, end, length, remaining or elapsed time), the run controls and two
// badges (task position, completed rounds). It runs the pomodoro's timer
// itself, in the record's run-time fields, which it changes in place.
class PomodoroWidgetWin : public DesktopWidgetWin
{
    Q_OBJECT
public:
    enum Card { TaskCard, StartCard, EndCard, LengthCard, TimeCard };

    PomodoroWidgetWin(PomodoroManager* store, const QString& uuid, QWidget* parent = nullptr,
        PomodoroClock clock = PomodoroClock::system());
    ~PomodoroWidgetWin() override;

    void initAutoStart();
    void scheduleAutoStart();
    void applyRecord(bool applyLevel);
    void onTaskAdded();
    void onTaskRemoved(int index);
    void onTaskUpdated(int index);

    bool isWaiting() const;
    QDateTime scheduledStart() const { return m_scheduledStart; }
    QList<CountDownCard*> cards() const { return m_cards; }
    QLabel* titleLabel() const { return m_title; }
    QPushButton* startButton() const { return m_startButton; }
    QPushButton* pauseButton() const { return m_pauseButton; }
    QPushButton* restartButton() const { return m_restartButton; }
    QPushButton* nextButton() const { return m_nextButton; }
    QToolButton* taskBadge() const { return m_taskBadge; }
    QToolButton* roundBadge() const { return m_roundBadge; }
    QToolButton* timerTypeButton() const { return m_timerTypeButton; }
    CustomWidgetDialog* taskMenu() const { return m_taskMenu; }
    QTimer* tickTimer() const { return m_tickTimer; }
    QTimer* startWaitTimer() const { return m_startWaitTimer; }
    DeadlineTimer* noticeTimer() const { return m_noticeTimer; }

    DesktopWinSettings desktopSettings() const override;

public slots:
    // The running clock's step (every 500 ms while running).
    void tick();
    // The waiting step (every second while waiting for an automatic start).
    void checkScheduledStart();
    void showTaskMenu();
    void chooseTask(int index);

signals:
    void deadlineNotice(QString uuid, QString title, QString message);

private slots:
    void onStartButtonClicked();
    void onPauseOrResumeButtonClicked();
    void onRestartButtonClicked();
    void onNextButtonClicked();
    void onToggleTimerTypeClicked();
    void onAdvanceNotice();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void saveWinPos(const QPoint& pos) override;
    void saveAutoShrinkEnabled(bool enabled) override;
    QVector<OperationMenuItem> operationMenuItems() override;
    void fullScreenChanged(bool entered) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    PomodoroItem* record() const;
    // (Re)starts the tick: twice a second while shown; hidden, at the end of
    // the current task only.
    void armTick();
    QDateTime now() const { return m_clock.now(); }
    void buildPanel();
    void buildControls();
    void applyStyle();
    void fitFullScreenFonts();
    void refreshTaskPanel();
    void updateTimeCard();
    void updateProgressButtons();
    void startTimerNow();
    void stopTimer();
    // After a run of a cyclic pomodoro: wait for its next period.
    void planNextRun();
    // "删除计时器" asks first; the answer "删除" hands the deletion on.
    void askToDelete();
    void waitForStart(const QDateTime& time);
    void endWaiting();
    void scheduleAdvanceNotice();
    void updateTimerTypeIcon(bool ascending);
    void fitToContent();
    void keepOnScreen();
    QFont valueFont(int pointSize) const;

    PomodoroManager* m_store;
    PomodoroClock m_clock;

    QVBoxLayout* m_column = nullptr;
    QLabel* m_title = nullptr;
    QWidget* m_panel = nullptr;
    QGridLayout* m_grid = nullptr;
    QList<CountDownCard*> m_cards;
    QPushButton* m_startButton = nullptr;
    QPushButton* m_pauseButton = nullptr;
    QPushButton* m_restartButton = nullptr;
    QPushButton* m_nextButton = nullptr;
    QToolButton* m_taskBadge = nullptr;
    QToolButton* m_roundBadge = nullptr;
    QToolButton* m_timerTypeButton = nullptr;
    QPointer<CustomWidgetDialog> m_taskMenu;

    QDateTime m_scheduledStart;
    QDateTime m_runStart; // when the current or last run began
    QTimer* m_tickTimer;
    QTimer* m_startWaitTimer;
    DeadlineTimer* m_noticeTimer;
    // The length of the current task as the panel last showed it, in minutes.
    int m_shownMinutes = -1;

    QString m_fontFamily; // resolved: installed family, a font file's family, or empty
    QString m_fontColor;
    int m_fontSize = 39;
};

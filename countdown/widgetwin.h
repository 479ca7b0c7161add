#pragma once

#include "calculationchoice.h"
#include "controlbutton.h"
#include "countdowntime.h"
#include "desktopwidgetwin.h"

#include <functional>

class CountDownCard;
class CountDownManager;
class DeadlineTimer;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;
class WorkdayService;

// The desktop window of one countdown: title, status line, one card per
// unit and, for countdowns started by hand, the run controls. It reads its
// record from the store on every change and changes it only through store
// operations.
class WidgetWin : public DesktopWidgetWin
{
    Q_OBJECT
public:
    using Chooser = std::function<CalculationChoice::Choice()>;

    WidgetWin(CountDownManager* store, const QString& uuid, QWidget* parent = nullptr);
    ~WidgetWin() override;

    void setTitle(const QString& name);
    void updateTimes(const QString& createDate, const QString& date, const QString& timePoint);
    void applyItem();
    // Before deletion: no answer of the working-day service reaches the window any more.
    void stopWorkdayRequest();

    // Replaces the "选择计算方式" question (tests, scripted runs).
    void setCalculationChooser(Chooser chooser) { m_chooser = std::move(chooser); }
    WorkdayService* workdayService() const { return m_workdayService; }
    QList<CountDownCard*> cards() const { return m_cards; }
    CountDownInstants instants() const { return m_instants; }
    QToolButton* timerTypeButton() const { return m_timerTypeButton; }
    QList<QPushButton*> controlButtons() const { return m_buttons; }

    DesktopWinSettings desktopSettings() const override;

public slots:
    void showCalculationChoice();
    // "删除倒计时" asks first; a yes emits deleteCountdown().
    void askToDelete();

signals:
    void deadlineNotice(QString uuid, QString title, QString message);

private slots:
    void applyCalculationChoice(CalculationChoice::Choice choice);
    void calcLeftDay();
    void onAdvanceNotice();
    void onStartTimeReached();
    void onStartButtonClicked();
    void onRestartButtonClicked();
    void onPauseButtonClicked();
    void onResumeButtonClicked();
    void onStopButtonClicked();
    void onWorkdaysResult(const QString& startDate, const QString& endDate, int workdays);
    void onPlatformError(const QString& startDate, const QString& endDate, const QString& info);
    void onNetworkError(const QString& startDate, const QString& endDate);
    void onToggleTimerTypeClicked();

protected:
    void saveWinPos(const QPoint& pos) override;
    void saveAutoShrinkEnabled(bool enabled) override;
    QVector<OperationMenuItem> operationMenuItems() override;
    void fullScreenChanged(bool entered) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // Which run controls the window shows.
    enum class ButtonsState { Unknown, None, NotStarted, Running, Paused };
    static ButtonsState buttonsState(const CountDownItem& item);

    CountDownItem record() const;
    QDateTime now() const;
    void setupLabels();
    void rebuildCards(const QStringList& codes, bool useWeekendCalculation);
    void rebuildControlButtons();
    void reserveWidestButtonRow(QHBoxLayout* row);
    void addControlButton(const QString& text, ControlButton::Colours colours, void (WidgetWin::*slot)());
    void removeButtonRows();
    void applyFonts();
    QFont valueFont(int pointSize) const;
    void applyValueColour();
    void fitCardFonts();
    // The cards in rows of these lengths, in order, each row centred.
    void arrangeCardRows(const QVector<int>& rowLengths);
    QVector<int> flowCardRows(int room) const;
    // Cards wider together than the screen wrap onto more rows; when they
    // would be higher than the screen, or one alone wider, their font shrinks.
    void fitCardsToScreen();
    void enterFullScreenLayout();
    void leaveFullScreenLayout();
    void updateWorkdayData();
    void calcWeekendWorkdays();
    void setCardsRefresh(bool visible, const QString& tip);
    void setCardsDimmed(bool dimmed);
    void updateTimerTypeIcon(int timerType);
    // adjustSize() unless full screen or hidden at an edge, where the frame owns the geometry.
    void fitToContent();
    void reserveRunWidths(const CountDownItem& item);
    // The recompute tick at `interval`; a one-second tick in step with the
    // wall clock's seconds.
    void startRecomputeTimer(int interval);
    void stopRecomputeTimer();
    void onRecomputeTick();
    // The title elided to what the window's screen has room for; the full
    // title in its tooltip.
    void refreshTitle();
    // The width the window's screen leaves its column of labels and cards.
    int contentRoom() const;
    // The status line broken into lines where it is wider than the screen.
    QString statusLines(const QString& status) const;
    void refreshStatus();

    CountDownManager* m_store;

    QLabel* m_title = nullptr;
    QString m_fullTitle; // m_title shows it elided when the screen is too narrow
    QLabel* m_tip = nullptr;
    QString m_fullStatus; // m_tip shows it in lines when the screen is too narrow
    QLabel* m_summary = nullptr; // label_countdowntime
    QVBoxLayout* m_column = nullptr;
    QWidget* m_cardsBox = nullptr;
    QVBoxLayout* m_cardRows = nullptr; // rows of cards, each a centred QHBoxLayout
    QVector<int> m_cardRowLengths;
    QList<CountDownCard*> m_cards;
    QStringList m_cardCodes; // the code each card shows
    QStringList m_builtModes; // displayModes the last apply built cards for
    QLabel* m_waitIcon = nullptr;
    QToolButton* m_timerTypeButton = nullptr;
    QList<QPushButton*> m_buttons;
    bool m_rebuildingButtons = false;
    ButtonsState m_buttonsState = ButtonsState::Unknown;
    int m_fitDeferred = 0; // > 0 while applyItem() runs: it fits once at its end
    // What the window's width was last fitted to; it re-fits, narrower too,
    // only when that changes.
    QString m_fitKey;
    bool m_refitPending = true;
    bool m_dimmed = false;

    WorkdayService* m_workdayService;
    CountDownInstants m_instants;
    int m_preparedOffset = 0; // the UTC offset m_instants were prepared with
    int m_workdays = -1;
    int m_nonWorkdays = -1;
    QString m_queriedStart;
    QString m_queriedEnd;
    bool m_platformError = false;
    bool m_endNoticed = false;

    QTimer* m_recomputeTimer;
    QTimer* m_alignTimer; // starts the one-second tick just after a whole second
    DeadlineTimer* m_advanceTimer;
    DeadlineTimer* m_startTimer;
    // Checks the end at its instant, also while the window is hidden and the
    // recompute timer sleeps.
    DeadlineTimer* m_endTimer;

    QString m_fontFamily;
    QString m_customFontPath;
    QString m_backgroundColor;
    int m_backgroundOpacity = 12;
    QString m_fontColor;
    int m_fontSize = 39;
    int m_savedTitleSize = 0;
    int m_savedTipSize = 0;

    Chooser m_chooser;
};

/*
 * Desktop window of one pomodoro. It looks up its record in the PomodoroManager by uuid on every
 * use, shows the current task in five cards and two badges, and runs the task timer. Three timers
 * drive it: m_tickTimer polls the record's PausableTimer and ends the task, m_startWaitTimer polls
 * for a planned automatic start, and m_noticeTimer fires the advance notice before the task's end.
 * startTimerNow is the one path that begins a task's run. onTaskAdded, onTaskRemoved and
 * onTaskUpdated keep currentTaskIndex on the same task after edits to the list. Wall time comes
 * from now(), and timer time from m_clock.monotonicMs.
 */
#include "pomodorowidgetwin.h"

#include "controlbutton.h"
#include "countdowncard.h"
#include "deadlinetimer.h"
#include "desktopfont.h"
#include "pomodoroitem.h"
#include "pomodorolog.h"
#include "pomodoromanager.h"
#include "pomodoroschedule.h"
#include "pomodorotaskmenu.h"
#include "questiondialog.h"
#include "screenareas.h"

#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kCountDownIcon = QStringLiteral(":/images/countdown_icon.svg");
const QString kCountUpIcon = QStringLiteral(":/images/countup_icon.svg");
const QString kMomentFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");
const QString kStartCaption = QStringLiteral("开始时间");
const QString kWaitCaption = QStringLiteral("等待开始");
const QString kBadgeStyle = QStringLiteral(
    "QToolButton { background: #66e0e0e0; border-radius: 9px; color: white; font-size: 12px; } "
    "QToolButton:hover { background: #99e0e0e0; border-radius: 9px; }");
constexpr int kDefaultFontSize = 39;

// Whole seconds of the task's bounded length; all panel arithmetic works in seconds.
qint64 taskSeconds(const PomodoroTask& task)
{
    return PomodoroSchedule::taskMilliseconds(task) / 1000;
}

// Null-safe: false for a missing record or for an index outside the task list.
bool hasCurrentTask(const PomodoroItem* item)
{
    return item && item->currentTaskIndex >= 0 && item->currentTaskIndex < item->tasks.size();
}

// The caller must have checked hasCurrentTask first.
const PomodoroTask& currentTask(const PomodoroItem* item)
{
    return item->tasks.at(item->currentTaskIndex);
}

} // namespace

PomodoroWidgetWin::PomodoroWidgetWin(
    PomodoroManager* store, const QString& uuid, QWidget* parent, PomodoroClock clock)
    : DesktopWidgetWin(uuid, parent)
    , m_store(store)
    , m_clock(std::move(clock))
    , m_tickTimer(new QTimer(this))
    , m_startWaitTimer(new QTimer(this))
    , m_noticeTimer(new DeadlineTimer(m_clock.now, this))
{
    setEdgeHiding(EdgeHiding::Slide);
    setDiagonalFullScreenGradient(true);

    const PomodoroItem* item = record();
    setWindowTitle(QStringLiteral("倒计时:") + (item ? item->name : QString()));
    buildPanel();
    buildControls();

    m_taskBadge = new QToolButton(this);
    m_taskBadge->setFixedSize(40, 24);
    m_roundBadge = new QToolButton(this);
    m_roundBadge->setFixedSize(30, 24);
    // Both badges share style and cursor, and the window filters their events.
    for (QToolButton* badge : { m_taskBadge, m_roundBadge }) {
        badge->setStyleSheet(kBadgeStyle);
        badge->setCursor(Qt::PointingHandCursor);
        badge->installEventFilter(this);
    }
    // The badges sit at fixed spots in the 44 px band that buildPanel leaves above the panel.
    m_taskBadge->move(14, 14);
    m_roundBadge->move(58, 14);
    connect(m_taskBadge, &QToolButton::clicked, this, &PomodoroWidgetWin::showTaskMenu);
    addToolTip(m_taskBadge, [] { return QStringLiteral("当前任务/总任务"); });
    addToolTip(m_roundBadge, [] { return QStringLiteral("循环次数"); });

    // The tooltip names the mode a click switches to, read from the record each time the text is
    // asked for.
    m_timerTypeButton = addToolButton(kCountDownIcon, 18, 9, [this] {
        const PomodoroItem* current = record();
        return current && current->countdownAsc ? QStringLiteral("切换到倒计时")
                                                : QStringLiteral("切换到正计时");
    });
    connect(m_timerTypeButton, &QToolButton::clicked, this, &PomodoroWidgetWin::onToggleTimerTypeClicked);
    updateTimerTypeIcon(item && item->countdownAsc);

    m_tickTimer->setObjectName(QStringLiteral("tickTimer"));
    // 500 ms while shown; armTick stretches the interval while the window is hidden.
    m_tickTimer->setInterval(500);
    m_startWaitTimer->setObjectName(QStringLiteral("startWaitTimer"));
    m_startWaitTimer->setInterval(1000);
    m_noticeTimer->setObjectName(QStringLiteral("noticeTimer"));
    connect(m_tickTimer, &QTimer::timeout, this, &PomodoroWidgetWin::tick);
    connect(m_startWaitTimer, &QTimer::timeout, this, &PomodoroWidgetWin::checkScheduledStart);
    connect(m_noticeTimer, &DeadlineTimer::timeout, this, &PomodoroWidgetWin::onAdvanceNotice);

    // Fills the panel before any run; with no tasks this hides all four control buttons.
    refreshTaskPanel();
    updateProgressButtons();
}

PomodoroWidgetWin::~PomodoroWidgetWin()
{
    m_tickTimer->stop();
    m_startWaitTimer->stop();
    m_noticeTimer->stop();
}

// Looked up on every call and never cached; null once the store holds no record with this window's
// uuid.
PomodoroItem* PomodoroWidgetWin::record() const
{
    return m_store->findItem(uuid());
}

void PomodoroWidgetWin::buildPanel()
{
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    // Room above the panel for the badges and the tool buttons.
    m_column->addSpacing(44);

    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("label_title"));
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setStyleSheet(QStringLiteral("QLabel { padding-left: 100px; padding-right: 100px; }"));
    m_column->addWidget(m_title);

    m_panel = new QWidget(this);
    m_grid = new QGridLayout(m_panel);
    m_grid->setSpacing(0);
    m_grid->setContentsMargins(5, 5, 1, 5);
    m_grid->setColumnStretch(0, 1);
    m_grid->setColumnStretch(1, 1);
    const QStringList captions = { QStringLiteral("当前任务"), kStartCaption, QStringLiteral("结束时间"),
        QStringLiteral("总时长"), QStringLiteral("剩余时间") };
    for (const QString& caption : captions) {
        auto* card = new CountDownCard(true, m_panel);
        card->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
        card->setRefreshVisible(false);
        card->setUnit(caption);
        card->setValue(QStringLiteral("-"));
        m_cards.append(card);
    }
    m_grid->addWidget(m_cards.at(TaskCard), 0, 0, 1, 2);
    m_grid->addWidget(m_cards.at(StartCard), 2, 0);
    m_grid->addWidget(m_cards.at(EndCard), 2, 1);
    m_grid->addWidget(m_cards.at(LengthCard), 4, 0);
    m_grid->addWidget(m_cards.at(TimeCard), 4, 1);
    // The empty rows keep the card pairs apart and take any height to spare
    // (full screen), so the cards keep theirs.
    for (int row : { 1, 3 }) {
        m_grid->setRowMinimumHeight(row, 8);
        m_grid->setRowStretch(row, 1);
    }
    m_column->addWidget(m_panel);
}

void PomodoroWidgetWin::buildControls()
{
    m_startButton = ControlButton::create(QStringLiteral("开始"), ControlButton::kStart, this);
    m_pauseButton = ControlButton::create(QStringLiteral("暂停"), ControlButton::kPause, this);
    m_restartButton = ControlButton::create(QStringLiteral("重新开始"), ControlButton::kRestart, this);
    m_nextButton = ControlButton::create(QStringLiteral("下一个"), ControlButton::kStop, this);
    connect(m_startButton, &QPushButton::clicked, this, &PomodoroWidgetWin::onStartButtonClicked);
    connect(m_pauseButton, &QPushButton::clicked, this, &PomodoroWidgetWin::onPauseOrResumeButtonClicked);
    connect(m_restartButton, &QPushButton::clicked, this, &PomodoroWidgetWin::onRestartButtonClicked);
    connect(m_nextButton, &QPushButton::clicked, this, &PomodoroWidgetWin::onNextButtonClicked);
    QHBoxLayout* row
        = ControlButton::centredRow({ m_startButton, m_pauseButton, m_restartButton, m_nextButton });
    row->setContentsMargins(0, 4, 0, 10);
    row->setSpacing(8);
    m_column->addLayout(row);
}

DesktopWinSettings PomodoroWidgetWin::desktopSettings() const
{
    DesktopWinSettings settings;
    const PomodoroItem* item = record();
    // With no record, default settings are returned.
    if (!item)
        return settings;
    settings.winIndex = item->winIndex;
    settings.winPos = item->winPos;
    settings.winShow = item->winShow;
    settings.autoShrinkEnabled = item->autoShrinkEnabled;
    // An invalid colour name is passed on as an empty string, and the opacity is clamped to 0–100.
    settings.backgroundColor = QColor::isValidColor(item->bgColor) ? item->bgColor : QString();
    settings.backgroundOpacity = qBound(0, int(item->bgOpacity), 100);
    return settings;
}

void PomodoroWidgetWin::applyRecord(bool applyLevel)
{
    const PomodoroItem* item = record();
    if (!item)
        return;
    setWindowTitle(QStringLiteral("倒计时:") + item->name);
    m_title->setText(item->name);
    // Placement is applied only when asked; onTaskAdded passes false, so a task edit does not move
    // the window.
    if (applyLevel)
        applySavedPlacement();
    const QString family = item->fontFamily;
    // A custom font is stored as the prefix plus a font file, and the family is read from that
    // file. The system-default entry leaves an empty family for DesktopFont::font.
    if (family.startsWith(QStringLiteral("customfontdefine:")))
        m_fontFamily = DesktopFont::familyOfFile(family.mid(int(qstrlen("customfontdefine:"))));
    else if (family == QStringLiteral("系统默认"))
        m_fontFamily.clear();
    else
        m_fontFamily = family;
    m_fontColor = item->fontColor;
    // Sizes below 1 fall back to kDefaultFontSize and sizes above 500 are cut: 0 -> 39, 800 ->
    // 500.
    m_fontSize = item->fontSize < 1 ? kDefaultFontSize : qMin(item->fontSize, 500);
    applyStyle();
    refreshTaskPanel();
    updateProgressButtons();
    updateTimerTypeIcon(item->countdownAsc);
    fitToContent();
    update();
}

QFont PomodoroWidgetWin::valueFont(int pointSize) const
{
    return DesktopFont::font(m_fontFamily, pointSize);
}

void PomodoroWidgetWin::applyStyle()
{
    const QColor colour(m_fontColor);
    // An unparsable colour is drawn as white.
    const QColor text = colour.isValid() ? colour : QColor(Qt::white);
    if (inFullScreen()) {
        fitFullScreenFonts();
    } else {
        // The title is 5 points below the card size, and at least 1.
        m_title->setFont(valueFont(qMax(1, m_fontSize - 5)));
        for (int i = 0; i < m_cards.size(); ++i) {
            const bool moment = i == StartCard || i == EndCard;
            // Start and end hold full date-times, so their values stay at 16 points whatever the
            // font size.
            m_cards.at(i)->setValueFont(valueFont(moment ? 16 : m_fontSize));
            m_cards.at(i)->setUnitFont(valueFont(m_fontSize));
        }
    }
    // The padding from buildPanel is repeated because this style sheet replaces that one.
    m_title->setStyleSheet(
        QStringLiteral("QLabel { color: %1; padding-left: 100px; padding-right: 100px; }").arg(text.name()));
    for (CountDownCard* card : qAsConst(m_cards)) {
        card->setValueColor(text);
        card->setUnitColor(text);
    }
}

void PomodoroWidgetWin::fitFullScreenFonts()
{
    const int spacing = qMax(0, m_grid->spacing());
    // Half the primary screen's width, after the 40 px of side margins set in fullScreenChanged
    // and the grid spacing. A 1920 px screen with spacing 0 gives (1920-40)/2 = 940 px per card.
    const int width = (ScreenAreas::primary().geometry.width() - 40 - spacing * (m_cards.size() - 1)) / 2;
    const int size = DesktopFont::largestFitting(200, 10, 2, [&](int pointSize) {
        const QFont font = valueFont(pointSize);
        bool fits = true;
        for (CountDownCard* card : qAsConst(m_cards)) {
            card->setValueFont(font);
            // A trial size fits only if every card's value fits the width at that size.
            fits = fits && card->requiredWidth() <= width;
        }
        return fits;
    });
    if (size < 0)
        return; // the fonts stay as last tried
    // The unit fonts follow the chosen value size.
    for (CountDownCard* card : qAsConst(m_cards))
        card->setUnitFont(valueFont(size));
}

void PomodoroWidgetWin::refreshTaskPanel()
{
    PomodoroItem* item = record();
    if (!item)
        return;
    // No tasks: every card shows "-", all control buttons hide, and -1 marks that no length is
    // shown.
    if (item->tasks.isEmpty()) {
        for (CountDownCard* card : qAsConst(m_cards))
            card->setValue(QStringLiteral("-"));
        for (QPushButton* button : { m_startButton, m_pauseButton, m_restartButton, m_nextButton })
            button->hide();
        m_shownMinutes = -1;
        return;
    }
    // An out-of-range index is reset to the first task in the record itself, not only on screen.
    if (!hasCurrentTask(item))
        item->currentTaskIndex = 0;
    const PomodoroTask& task = item->tasks.at(item->currentTaskIndex);
    const bool stopped = item->timer.isStopped();
    const bool running = item->timer.isRunning();
    m_cards.at(TaskCard)->setValue(task.name);
    // The start card shows the run's start while running or paused, the planned moment while
    // waiting, and "-" otherwise.
    if (!stopped)
        m_cards.at(StartCard)->setValue(item->startDateTime.toString(kMomentFormat));
    else if (isWaiting())
        m_cards.at(StartCard)->setValue(m_scheduledStart.toString(kMomentFormat));
    else
        m_cards.at(StartCard)->setValue(QStringLiteral("-"));
    // The end card shows only while running, because a paused run's end is derived again on
    // resume.
    m_cards.at(EndCard)->setValue(running ? item->endDateTime.toString(kMomentFormat) : QStringLiteral("-"));
    m_cards.at(LengthCard)->setValue(PomodoroSchedule::durationText(taskSeconds(task)));
    // Keeps the stored minutes on display so that onTaskUpdated can tell a length change from
    // other edits.
    m_shownMinutes = task.durations;
    // Start shows only when stopped; pause and restart only during a run or a pause; next always
    // shows.
    m_startButton->setVisible(stopped);
    m_pauseButton->setVisible(!stopped);
    m_restartButton->setVisible(!stopped);
    m_nextButton->show();
    updateTimeCard();
}

void PomodoroWidgetWin::updateTimeCard()
{
    const PomodoroItem* item = record();
    if (!hasCurrentTask(item))
        return;
    if (item->timer.isStopped()) {
        m_cards.at(TimeCard)->setValue(QStringLiteral("-"));
        return;
    }
    const qint64 total = taskSeconds(currentTask(item));
    // Elapsed is capped at the task length. A 25-minute task at 1510 s elapsed is capped to 1500,
    // so the countdown shows 00:00:00, never a negative value.
    const qint64 elapsed = qMin(item->timer.elapsed() / 1000, total);
    m_cards.at(TimeCard)->setValue(
        PomodoroSchedule::durationText(item->countdownAsc ? elapsed : total - elapsed));
}

void PomodoroWidgetWin::updateProgressButtons()
{
    const PomodoroItem* item = record();
    if (!item)
        return;
    // Shows the 1-based position over the total: index 2 of 5 tasks reads "3/5".
    if (item->tasks.isEmpty())
        m_taskBadge->setText(QStringLiteral("0/0"));
    else
        m_taskBadge->setText(QStringLiteral("%1/%2").arg(item->currentTaskIndex + 1).arg(item->tasks.size()));
    m_roundBadge->setText(QString::number(item->cycleCount));
}

void PomodoroWidgetWin::tick()
{
    PomodoroItem* item = record();
    if (!item || !item->timer.isRunning())
        return;
    // A task before the current one was removed while it ran: the index
    // may point past the list; the panel starts again at the first task.
    if (!hasCurrentTask(item)) {
        stopTimer();
        return;
    }
    const qint64 elapsedSec = item->timer.elapsed() / 1000;
    // Time is left: only the notice check and the display run, and a hidden window gets a fresh
    // interval.
    if (taskSeconds(currentTask(item)) > elapsedSec) {
        // A late timer (a sleeping machine) must not skip the advance notice.
        m_noticeTimer->check();
        updateTimeCard();
        if (!isVisible())
            armTick();
        return;
    }
    // The end is reached. A pending notice with zero lead time is the end notice itself, so it is
    // sent now; any other pending notice gets one last check before the run ends.
    if (m_noticeTimer->isActive() && item->advanceMinutes == 0 && (item->showPopup || item->playSound))
        onAdvanceNotice();
    else if (m_noticeTimer->isActive())
        m_noticeTimer->check();
    // A listener of the notice may have deleted the record.
    if (!record())
        return;
    // Auto-continue moves on and starts the next task; otherwise the run stops and a cyclic
    // pomodoro plans its next start.
    if (record()->autoStartNext) {
        onNextButtonClicked();
    } else {
        stopTimer();
        planNextRun();
    }
    refreshTaskPanel();
}

void PomodoroWidgetWin::planNextRun()
{
    const PomodoroItem* item = record();
    if (!item)
        return;
    // m_runStart is set only in onStartButtonClicked, so a next task or a restart keeps the run's
    // first start.
    const PomodoroStart start = PomodoroSchedule::startAfterRun(*item, m_runStart, now());
    if (start.kind != PomodoroStart::Manual)
        waitForStart(start.at); // a start already due begins at the next check
}

void PomodoroWidgetWin::startTimerNow()
{
    PomodoroItem* item = record();
    if (!hasCurrentTask(item))
        return;
    // Starting ends any wait, so the wait timer cannot start the run a second time.
    endWaiting();
    item->startDateTime = now();
    // The end is derived from the start and the bounded length: a 25-minute task started at
    // 10:00:00 ends at 10:25:00.
    item->endDateTime = item->startDateTime.addSecs(taskSeconds(currentTask(item)));
    // A fresh timer on the monotonic clock drops any elapsed time from an earlier run.
    item->timer = PausableTimer(m_clock.monotonicMs);
    item->timer.start();
    armTick();
    m_pauseButton->setText(QStringLiteral("暂停"));
    ControlButton::setColours(m_pauseButton, ControlButton::kPause);
    refreshTaskPanel();
    applyStyle();
    updateProgressButtons();
    // The notice is planned last because it is derived from the endDateTime set above.
    scheduleAdvanceNotice();
}

void PomodoroWidgetWin::onStartButtonClicked()
{
    if (!record())
        return;
    // An active tick timer means a run is already going, so only the notice is planned again;
    // m_runStart and the timer stay.
    if (m_tickTimer->isActive()) {
        scheduleAdvanceNotice();
        return;
    }
    m_runStart = now();
    startTimerNow();
}

void PomodoroWidgetWin::onPauseOrResumeButtonClicked()
{
    PomodoroItem* item = record();
    if (!item || item->timer.isStopped())
        return;
    if (item->timer.isRunning()) {
        // Pausing stops the ticks and the notice; the end card shows "-" until the end is derived
        // again on resume.
        m_tickTimer->stop();
        item->timer.pause();
        m_pauseButton->setText(QStringLiteral("恢复"));
        ControlButton::setColours(m_pauseButton, ControlButton::kResume);
        m_noticeTimer->stop();
        refreshTaskPanel();
        return;
    }
    if (!hasCurrentTask(item))
        return;
    // On resume the end is derived from what is left. A 25-minute task paused at 600 s and resumed
    // at 10:30:00 ends at 10:45:00; a pause past the task's length leaves 0.
    const qint64 remaining = qMax<qint64>(0, taskSeconds(currentTask(item)) - item->timer.elapsed() / 1000);
    item->endDateTime = now().addSecs(remaining);
    item->timer.resume();
    armTick();
    m_pauseButton->setText(QStringLiteral("暂停"));
    ControlButton::setColours(m_pauseButton, ControlButton::kPause);
    scheduleAdvanceNotice();
    refreshTaskPanel();
}

void PomodoroWidgetWin::onRestartButtonClicked()
{
    if (!hasCurrentTask(record()))
        return;
    m_tickTimer->stop(); // startTimerNow starts it again
    startTimerNow();
}

void PomodoroWidgetWin::onNextButtonClicked()
{
    PomodoroItem* item = record();
    if (!item || item->tasks.isEmpty())
        return;
    // A stopped pomodoro only moves the current task; a running or paused one starts the next task
    // at once.
    const bool wasStopped = item->timer.isStopped();
    m_tickTimer->stop();
    m_noticeTimer->stop();
    item->timer.stop();
    int next = item->currentTaskIndex + 1;
    // Going past the last task wraps to the first and counts a cycle: with 3 tasks, index 2
    // becomes 0 and cycleCount goes up by 1.
    if (next >= item->tasks.size()) {
        next = 0;
        item->cycleCount += 1;
    }
    item->currentTaskIndex = next;
    if (!wasStopped) {
        startTimerNow();
    } else {
        refreshTaskPanel();
        updateProgressButtons();
    }
    fitToContent();
    // A second fit after 100 ms catches sizes that change after this call returns.
    QTimer::singleShot(100, this, &PomodoroWidgetWin::fitToContent);
}

void PomodoroWidgetWin::stopTimer()
{
    m_tickTimer->stop();
    m_noticeTimer->stop();
    // The record may be gone; the window's own timers and button are reset anyway.
    if (PomodoroItem* item = record())
        item->timer.stop();
    m_pauseButton->setText(QStringLiteral("暂停"));
    ControlButton::setColours(m_pauseButton, ControlButton::kPause);
    refreshTaskPanel();
}

void PomodoroWidgetWin::onToggleTimerTypeClicked()
{
    PomodoroItem* item = record();
    if (!item)
        return;
    // The mode flip is saved through the store at once.
    item->countdownAsc = !item->countdownAsc;
    m_store->save();
    updateTimerTypeIcon(item->countdownAsc);
    refreshTaskPanel();
}

void PomodoroWidgetWin::updateTimerTypeIcon(bool ascending)
{
    m_timerTypeButton->setIcon(QIcon(ascending ? kCountUpIcon : kCountDownIcon));
    m_cards.at(TimeCard)->setUnit(ascending ? QStringLiteral("已用时间") : QStringLiteral("剩余时间"));
}

bool PomodoroWidgetWin::isWaiting() const
{
    // Waiting means only that the wait timer runs; m_scheduledStart is kept after it stops.
    return m_startWaitTimer->isActive();
}

void PomodoroWidgetWin::scheduleAutoStart()
{
    const PomodoroItem* item = record();
    if (!item)
        return;
    // A running pomodoro only has its notice planned again, a paused one is left alone, and only a
    // stopped one gets a planned start.
    if (item->timer.isRunning()) {
        onStartButtonClicked();
        return;
    }
    if (item->timer.isPaused())
        return;
    initAutoStart();
}

void PomodoroWidgetWin::initAutoStart()
{
    const PomodoroItem* item = record();
    if (!item)
        return;
    PomodoroStart start = PomodoroSchedule::plannedStart(*item, now());
    // A period that already had its run (an edit after it ended) is not run
    // again at once: the next period's start is planned instead.
    if (start.kind == PomodoroStart::AtOnce && m_runStart.isValid() && start.at.date() <= m_runStart.date())
        start = PomodoroSchedule::startAfterRun(*item, m_runStart, now());
    switch (start.kind) {
    case PomodoroStart::Manual:
        endWaiting(); // a pomodoro changed to manual start no longer waits
        refreshTaskPanel();
        break;
    case PomodoroStart::AtOnce:
        // Goes through onStartButtonClicked, so m_runStart records this start.
        onStartButtonClicked();
        break;
    case PomodoroStart::Wait:
        waitForStart(start.at);
        break;
    }
}

void PomodoroWidgetWin::waitForStart(const QDateTime& time)
{
    // The 1 s wait timer compares now() with this moment; a moment already past starts at the
    // first poll.
    m_scheduledStart = time;
    m_cards.at(StartCard)->setUnit(kWaitCaption);
    m_startWaitTimer->start();
    refreshTaskPanel();
}

void PomodoroWidgetWin::endWaiting()
{
    // Restores the start caption; m_scheduledStart is left as it was.
    m_cards.at(StartCard)->setUnit(kStartCaption);
    m_startWaitTimer->stop();
}

void PomodoroWidgetWin::checkScheduledStart()
{
    // The start waits until now reaches the moment, so with the 1 s poll it can come up to about a
    // second late.
    if (!isWaiting() || now() < m_scheduledStart)
        return;
    endWaiting();
    onStartButtonClicked();
}

void PomodoroWidgetWin::scheduleAdvanceNotice()
{
    m_noticeTimer->stop();
    const PomodoroItem* item = record();
    // A negative lead time means no notice, and so does a record that neither pops up nor plays a
    // sound.
    if (!item || item->advanceMinutes < 0 || !(item->showPopup || item->playSound))
        return;
    // The notice falls advanceMinutes before the end: an end of 10:25:00 with 5 minutes gives
    // 10:20:00. A moment already past sets no timer.
    const QDateTime at = item->endDateTime.addSecs(-qint64(item->advanceMinutes) * 60);
    if (now() < at)
        m_noticeTimer->start(at);
}

void PomodoroWidgetWin::onAdvanceNotice()
{
    m_noticeTimer->stop();
    const PomodoroItem* item = record();
    if (!item)
        return;
    // A lead time of 0 gives the end message; any other gives the minutes-left message, both using
    // the window title.
    const QString message = item->advanceMinutes != 0
        ? QStringLiteral("【%1】任务将在 %2 分钟后结束").arg(m_title->text()).arg(item->advanceMinutes)
        : QStringLiteral("【%1】任务结束").arg(m_title->text());
    // A listener may delete the record; tick checks record() again after this.
    emit deadlineNotice(uuid(), QStringLiteral("提醒"), message);
}

void PomodoroWidgetWin::showTaskMenu()
{
    // An open menu is deleted and replaced, never stacked.
    if (m_taskMenu) {
        m_taskMenu->hide();
        delete m_taskMenu;
    }
    const PomodoroItem* item = record();
    if (!item || item->tasks.isEmpty())
        return;
    QStringList names;
    names.reserve(item->tasks.size());
    for (const PomodoroTask& task : item->tasks)
        names.append(task.name);
    // The callback holds only a guarded pointer, so a press after the window is gone does nothing.
    QPointer<PomodoroWidgetWin> self(this);
    m_taskMenu = PomodoroTaskMenu::create(this, names, [self](int index) {
        if (self)
            self->chooseTask(index);
    });
    trackPopup(m_taskMenu);
    // The menu opens 5 px below the task badge's bottom-left corner.
    const QPoint p = m_taskBadge->mapToGlobal(QPoint(0, m_taskBadge->height()));
    m_taskMenu->move(p.x(), p.y() + 5);
    m_taskMenu->show();
    m_taskMenu->raise();
    m_taskMenu->activateWindow();
}

void PomodoroWidgetWin::chooseTask(int index)
{
    if (m_taskMenu)
        m_taskMenu->hide();
    PomodoroItem* item = record();
    if (!item || item->tasks.isEmpty()) {
        m_taskBadge->setText(QStringLiteral("0/0"));
        return;
    }
    // The list may have changed since the menu opened, so the index is checked again.
    if (index < 0 || index >= item->tasks.size()) {
        qCInfo(lcPomodoro) << "handle taks option error. index more than count.";
        return;
    }
    item->currentTaskIndex = index;
    // A running or paused run starts over on the chosen task with a fresh timer and end; a paused
    // one becomes running.
    if (!item->timer.isStopped()) {
        stopTimer();
        startTimerNow();
    } else {
        refreshTaskPanel();
        updateProgressButtons();
    }
}

void PomodoroWidgetWin::onTaskAdded()
{
    // A first task can make a planned start possible; then the panel and badges are redone without
    // moving the window.
    scheduleAutoStart();
    applyRecord(false);
}

void PomodoroWidgetWin::onTaskRemoved(int index)
{
    PomodoroItem* item = record();
    if (!item)
        return;
    // With the last task gone, the window neither waits nor runs.
    if (item->tasks.isEmpty()) {
        endWaiting();
        stopTimer();
        fitToContent();
    } else if (index == item->currentTaskIndex) {
        // The next task has moved into the removed one's place.
        item->currentTaskIndex = index % item->tasks.size();
        stopTimer();
        fitToContent();
    } else if (index < item->currentTaskIndex) {
        // Keep the running task current although it moved up.
        item->currentTaskIndex = item->currentTaskIndex - 1;
        refreshTaskPanel();
    }
    updateProgressButtons();
}

void PomodoroWidgetWin::onTaskUpdated(int index)
{
    PomodoroItem* item = record();
    // Only an edit of the current task changes the panel.
    if (!item || index != item->currentTaskIndex || !hasCurrentTask(item))
        return;
    // A run stops only when the task's length changed; a rename or a new description just redraws.
    if (!item->timer.isStopped() && item->tasks.at(index).durations != m_shownMinutes)
        stopTimer();
    else
        refreshTaskPanel();
    fitToContent();
}

void PomodoroWidgetWin::fitToContent()
{
    // Both columns as wide as the widest card in them, as the equal stretch
    // would make them in a wider window.
    int width = 0;
    // The task card is left out because it spans both columns.
    for (int card : { StartCard, EndCard, LengthCard, TimeCard })
        width = qMax(width, m_cards.at(card)->minimumWidth());
    // In full screen the minimums drop to 0, so the stretch alone shares the width.
    m_grid->setColumnMinimumWidth(0, inFullScreen() ? 0 : width);
    m_grid->setColumnMinimumWidth(1, inFullScreen() ? 0 : width);
    // No resize while in full screen or while slid away at an edge.
    if (!inFullScreen() && !isHiddenAtEdge())
        adjustSize();
}

void PomodoroWidgetWin::resizeEvent(QResizeEvent* event)
{
    DesktopWidgetWin::resizeEvent(event);
    // Only growth in either direction checks the place again; the first resize, with an invalid
    // old size, is skipped.
    const bool grew = event->size().width() > event->oldSize().width()
        || event->size().height() > event->oldSize().height();
    if (grew && event->oldSize().isValid() && !inFullScreen() && !isHiddenAtEdge())
        keepOnScreen();
}

// A window that grew (a longer task name, a value of more digits) grows to
// the left and up where it would leave its screen, so that its buttons stay
// in reach; the stored position is not changed.
void PomodoroWidgetWin::keepOnScreen()
{
    const QRect f = frameGeometry();
    const ScreenArea screen = ScreenAreas::at(f.topLeft());
    // A window off every screen is the saved placement's business.
    if (!screen.geometry.contains(f.topLeft()))
        return;
    const QRect a = screen.available;
    // The clamp keeps the frame inside the available area, and the left and top edges win when the
    // window is larger. With an area 1920 px wide and a frame at x 1800 that is 300 px wide, x =
    // min(1800, 1920-300) = 1620.
    const int x = qMax(a.left(), qMin(f.left(), a.right() + 1 - f.width()));
    const int y = qMax(a.top(), qMin(f.top(), a.bottom() + 1 - f.height()));
    if (x != f.left() || y != f.top())
        move(x, y);
}

void PomodoroWidgetWin::saveWinPos(const QPoint& pos)
{
    m_store->setWinPos(uuid(), pos);
}

void PomodoroWidgetWin::saveAutoShrinkEnabled(bool enabled)
{
    if (PomodoroItem* item = record()) {
        item->autoShrinkEnabled = enabled;
        m_store->save();
    }
}

QVector<OperationMenuItem> PomodoroWidgetWin::operationMenuItems()
{
    return { autoShrinkMenuItem(),
        { QStringLiteral("临时隐藏，重启恢复"),
            [this] {
                // A temporary hide tells the UI but leaves the stored visibility unchanged.
                emit m_store->noticeUiShowItem(uuid(), false);
                hide();
            } },
        { QStringLiteral("隐藏计时器"),
            [this] {
                // The guard keeps hide() from running if showItem has deleted this window.
                QPointer<PomodoroWidgetWin> self(this);
                const QString id = uuid();
                m_store->showItem(id, false);
                emit m_store->noticeUiShowItem(id, false);
                if (self)
                    hide();
            } },
        { QStringLiteral("删除计时器"), [this] { askToDelete(); } } };
}

void PomodoroWidgetWin::askToDelete()
{
    const PomodoroItem* item = record();
    if (!item)
        return;
    // Long names are cut in the middle to 300 px for the question.
    const QString name = fontMetrics().elidedText(item->name, Qt::ElideMiddle, 300);
    QuestionDialog::ask(this, QStringLiteral("删除计时器"),
        QStringLiteral("确定删除计时器“%1”吗？删除后不能恢复。").arg(name),
        { QStringLiteral("删除"), QStringLiteral("取消") }, [this](int choice) {
            // Choice 0 is the first button, delete; the window only asks for the deletion through
            // the signal.
            if (choice == 0)
                emit deleteCountdown(uuid());
        });
}

void PomodoroWidgetWin::fullScreenChanged(bool entered)
{
    // The 20 px side margins in full screen are the 40 px that fitFullScreenFonts subtracts.
    m_column->setContentsMargins(entered ? 20 : 0, 0, entered ? 20 : 0, 0);
    applyStyle();
    // Leaving full screen shrinks the window back to its content.
    if (!entered)
        adjustSize();
}

void PomodoroWidgetWin::showEvent(QShowEvent* event)
{
    DesktopWidgetWin::showEvent(event);
    // The tick interval is derived again for the new visibility.
    if (m_tickTimer->isActive())
        armTick();
    fitToContent();
    // A stored place the window has outgrown since (larger font, more digits).
    if (!inFullScreen() && !isHiddenAtEdge())
        keepOnScreen();
}

void PomodoroWidgetWin::hideEvent(QHideEvent* event)
{
    // Same as in showEvent: the running tick is armed again for the new visibility.
    if (m_tickTimer->isActive())
        armTick();
    DesktopWidgetWin::hideEvent(event);
}

void PomodoroWidgetWin::armTick()
{
    constexpr int kShownTickMs = 500;
    qint64 interval = kShownTickMs;
    const PomodoroItem* item = record();
    if (!isVisible() && hasCurrentTask(item) && item->timer.isRunning()) {
        // The advance notice has its own timer; nothing else is due before
        // the task ends.
        const qint64 left = taskSeconds(currentTask(item)) * 1000 - item->timer.elapsed();
        // A hidden running window ticks once at the task's end instead of every 500 ms, within 500
        // ms and kMaxStepMs; for example, 90 s left gives 90000 ms unless kMaxStepMs is lower.
        interval = qBound<qint64>(kShownTickMs, left, DeadlineTimer::kMaxStepMs);
    }
    m_tickTimer->start(int(interval));
}

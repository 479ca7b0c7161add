#include "widgetwin.h"

#include "controlbutton.h"
#include "countdowncard.h"
#include "countdownlog.h"
#include "countdownmanager.h"
#include "deadlinetimer.h"
#include "desktopfont.h"
#include "iconcache.h"
#include "questiondialog.h"
#include "linebreak.h"
#include "screenareas.h"
#include "workdayservice.h"

#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kCountDownIcon = QStringLiteral(":/images/countdown_icon.svg");
const QString kCountUpIcon = QStringLiteral(":/images/countup_icon.svg");
const QString kWaitIcon = QStringLiteral(":/images/wait_icon.svg");
const QString kWeekendOnlyTip = QStringLiteral("当前不考虑节假日，只按周末计算。");
const QString kDateFormat = QStringLiteral("yyyy/MM/dd");
constexpr int kDefaultFontSize = 39;
// Cards too wide for the screen even one to a row shrink no further.
constexpr int kSmallestFittedFontSize = 8;
constexpr int kCardSpacing = 0;
// Inactive cards (not started, waiting for the start) are drawn at this opacity.
constexpr qreal kDimmedOpacity = 0.6;

void setWhiteText(QLabel* label)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::All, QPalette::WindowText, Qt::white);
    label->setPalette(palette);
}

void setPointSize(QLabel* label, const QString& family, int pointSize)
{
    QFont font = label->font();
    font.setFamily(family);
    if (pointSize > 0)
        font.setPointSize(pointSize);
    label->setFont(font);
}

// The value font size in full screen, by the number of cards.
int fullScreenValueSize(int cards)
{
    switch (cards) {
    case 1:
        return 250;
    case 2:
        return 180;
    case 5:
        return 130;
    default:
        return 140;
    }
}

// How long after a whole second (minute, five minutes) a tick comes.
constexpr int kTickLagMs = 20;

// Milliseconds since the wall clock last passed a whole `period` of the day
// (a second, a minute, five minutes: midnight is one of them).
int sincePeriodStart(const QTime& time, int period)
{
    return period > 0 ? time.msecsSinceStartOfDay() % period : 0;
}

} // namespace

WidgetWin::WidgetWin(CountDownManager* store, const QString& uuid, QWidget* parent)
    : DesktopWidgetWin(uuid, parent)
    , m_store(store)
    , m_workdayService(new WorkdayService(this))
    , m_recomputeTimer(new QTimer(this))
    , m_alignTimer(new QTimer(this))
    , m_advanceTimer(new DeadlineTimer([store] { return store->now(); }, this))
    , m_startTimer(new DeadlineTimer([store] { return store->now(); }, this))
    , m_endTimer(new DeadlineTimer([store] { return store->now(); }, this))
{
    m_recomputeTimer->setObjectName(QStringLiteral("recomputeTimer"));
    m_alignTimer->setObjectName(QStringLiteral("recomputeAlignTimer"));
    m_alignTimer->setSingleShot(true);
    m_alignTimer->setTimerType(Qt::PreciseTimer);
    m_advanceTimer->setObjectName(QStringLiteral("advanceTimer"));
    m_startTimer->setObjectName(QStringLiteral("startTimer"));
    m_endTimer->setObjectName(QStringLiteral("endTimer"));
    setupLabels();

    connect(m_recomputeTimer, &QTimer::timeout, this, &WidgetWin::onRecomputeTick);
    connect(m_alignTimer, &QTimer::timeout, this, [this] {
        m_recomputeTimer->start();
        calcLeftDay();
    });
    connect(m_advanceTimer, &DeadlineTimer::timeout, this, &WidgetWin::onAdvanceNotice);
    connect(m_startTimer, &DeadlineTimer::timeout, this, &WidgetWin::onStartTimeReached);
    connect(m_endTimer, &DeadlineTimer::timeout, this, &WidgetWin::calcLeftDay);
    connect(m_workdayService, &WorkdayService::workdaysResult, this, &WidgetWin::onWorkdaysResult);
    connect(m_workdayService, &WorkdayService::platformError, this, &WidgetWin::onPlatformError);
    connect(m_workdayService, &WorkdayService::networkError, this, &WidgetWin::onNetworkError);
    connect(m_store, &CountDownManager::noticeUpdateItem, this, [this](const QString& changed) {
        if (changed == this->uuid())
            applyItem();
    });

    const CountDownItem item = record();
    m_cardsBox = new QWidget(this);
    m_cardRows = new QVBoxLayout(m_cardsBox);
    m_cardRows->setSpacing(0);
    m_cardRows->setContentsMargins(0, 0, 0, 0);
    rebuildCards(CountDownTime::unitCodes(item), item.useWeekendCalculation);
    // Built once: the first apply finds them matching the record.
    m_builtModes = item.displayModes;
    for (CountDownCard* card : qAsConst(m_cards)) {
        card->setValueFont(valueFont(kDefaultFontSize));
        card->setValueColor(Qt::white);
    }
    m_column->insertWidget(m_column->indexOf(m_summary), m_cardsBox, 0, Qt::AlignHCenter);

    m_waitIcon = new QLabel(this);
    m_waitIcon->setFixedSize(16, 16);
    m_waitIcon->setPixmap(IconCache::pixmap(kWaitIcon, QSize(16, 16)));
    m_waitIcon->setScaledContents(true);
    m_waitIcon->move(10, 10);
    m_waitIcon->hide();

    m_timerTypeButton = addToolButton(kCountDownIcon, 18, 9, [this] {
        return record().timerType == 1 ? QStringLiteral("切换到倒计时") : QStringLiteral("切换到正计时");
    });
    connect(m_timerTypeButton, &QToolButton::clicked, this, &WidgetWin::onToggleTimerTypeClicked);
    updateTimerTypeIcon(item.timerType);

    // No fit here: the window is fitted when its times and record are
    // applied, which the window manager does before showing it.
    m_endNoticed = item.noticed;
}

WidgetWin::~WidgetWin()
{
    m_recomputeTimer->stop();
    m_advanceTimer->stop();
    m_startTimer->stop();
    m_endTimer->stop();
    stopWorkdayRequest();
}

void WidgetWin::setupLabels()
{
    auto* outer = new QHBoxLayout(this);
    m_column = new QVBoxLayout;
    m_column->setContentsMargins(0, 0, 0, 0);
    outer->addLayout(m_column);

    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("label_title"));
    QFont titleFont = m_title->font();
    titleFont.setPointSize(28);
    titleFont.setWeight(75);
    m_title->setFont(titleFont);
    m_title->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);

    m_tip = new QLabel(this);
    m_tip->setObjectName(QStringLiteral("label_tip"));
    QFont tipFont = m_tip->font();
    tipFont.setPointSize(10);
    m_tip->setFont(tipFont);
    m_tip->setAlignment(Qt::AlignCenter);

    m_summary = new QLabel(this);
    m_summary->setObjectName(QStringLiteral("label_countdowntime"));
    QFont summaryFont = m_summary->font();
    summaryFont.setPointSize(30);
    summaryFont.setWeight(75);
    m_summary->setAlignment(Qt::AlignCenter);

    m_column->addWidget(m_title, 3);
    m_column->addWidget(m_tip, 1);
    m_column->addWidget(m_summary, 6);

    resize(300, 180);
    m_title->setStyleSheet(QStringLiteral("QLabel { padding-left: 100px; padding-right: 100px; }"));
    for (QLabel* label : {m_title, m_tip, m_summary})
        setWhiteText(label);
    m_summary->hide();
    summaryFont.setPointSize(kDefaultFontSize);
    m_summary->setFont(summaryFont);
}

CountDownItem WidgetWin::record() const
{
    return m_store->getItem(uuid());
}

QDateTime WidgetWin::now() const
{
    return m_store->now();
}

void WidgetWin::setTitle(const QString& name)
{
    m_fullTitle = name;
    refreshTitle();
    setWindowTitle(QStringLiteral("倒计时:") + name);
}

void WidgetWin::refreshTitle()
{
    // The label's own padding (100 px each side) and the window's margins.
    constexpr int kTitleChrome = 2 * 100 + 40;
    m_title->ensurePolished();
    const int room = ScreenAreas::at(frameGeometry().center()).available.width() - kTitleChrome;
    const QString shown = m_title->fontMetrics().elidedText(m_fullTitle, Qt::ElideRight, qMax(80, room));
    m_title->setText(shown);
    m_title->setToolTip(shown == m_fullTitle ? QString() : m_fullTitle);
}

int WidgetWin::contentRoom() const
{
    const QMargins outer = layout()->contentsMargins();
    const QMargins column = m_column->contentsMargins();
    return ScreenAreas::at(frameGeometry().center()).available.width() - outer.left() - outer.right()
        - column.left() - column.right();
}

QString WidgetWin::statusLines(const QString& status) const
{
    if (inFullScreen())
        return status;
    const QMargins own = m_tip->contentsMargins();
    return LineBreak::toWidth(status, m_tip->fontMetrics(), contentRoom() - own.left() - own.right());
}

void WidgetWin::refreshStatus()
{
    m_tip->ensurePolished();
    m_tip->setText(statusLines(m_fullStatus));
}

DesktopWinSettings WidgetWin::desktopSettings() const
{
    const CountDownItem item = record();
    DesktopWinSettings settings;
    settings.winIndex = item.winIndex;
    settings.winPos = item.winPos;
    settings.winShow = item.winShow;
    settings.autoShrinkEnabled = item.autoShrinkEnabled;
    // An unreadable colour paints the default background.
    settings.backgroundColor = QColor::isValidColor(m_backgroundColor) ? m_backgroundColor : QString();
    settings.backgroundOpacity = qBound(0, m_backgroundOpacity, 100);
    return settings;
}

void WidgetWin::updateTimes(const QString& createDate, const QString& date, const QString& timePoint)
{
    CountDownItem item = record();
    if (item.uuid.isEmpty())
        return;
    item.createDate = createDate;
    const QDateTime current = now();
    m_instants.begin = CountDownTime::begin(item, current);
    m_instants.target = CountDownTime::target(item, date, timePoint, current);
    CountDownTime::prepare(item, &m_instants);
    m_preparedOffset = current.offsetFromUtc();

    const bool customStart = item.startTimeType == 1 && !item.customStartDate.isEmpty();
    if (customStart && m_instants.begin.isValid() && current < m_instants.begin)
        m_startTimer->start(m_instants.begin);
    else
        m_startTimer->stop();

    // A window that is not shown has nothing to repaint: it ticks from its
    // showEvent on, and the start, advance and end timers keep the notices.
    stopRecomputeTimer();
    m_recomputeTimer->setInterval(CountDownTime::recomputeInterval(item));
    if (isVisible())
        startRecomputeTimer(CountDownTime::recomputeInterval(item));

    // Re-armed on every change, so an edited or restarted countdown is
    // reminded at its new instant and never at a stale one.
    const QDateTime noticeAt = CountDownTime::advanceNoticeAt(item, m_instants.target);
    if (noticeAt.isValid() && current < noticeAt)
        m_advanceTimer->start(noticeAt);
    else
        m_advanceTimer->stop();

    if (m_instants.target.isValid() && current < m_instants.target)
        m_endTimer->start(m_instants.target);
    else
        m_endTimer->stop();

    rebuildControlButtons();
    calcLeftDay();
    fitToContent();
}

void WidgetWin::applyItem()
{
    const CountDownItem item = record();
    if (item.uuid.isEmpty())
        return;
    // The store clears the flag when the countdown is restarted, stopped or
    // edited; the end notice is then due again.
    m_endNoticed = item.noticed;
    // One fit at the end instead of one per step.
    ++m_fitDeferred;
    setTitle(item.name);
    updateTimes(item.createDate, item.date, item.timePoint);

    qCInfo(lcCountdown) << "font size1:" << item.fontSize;
    m_fontFamily = item.fontFamily;
    m_customFontPath = item.customFontPath;
    m_backgroundColor = item.backgroundColor;
    m_backgroundOpacity = item.backgroundOpacity;
    m_fontColor = item.fontColor;
    m_fontSize = item.fontSize > 0 ? qMin(item.fontSize, CountDownItem::kMaxFontSize) : kDefaultFontSize;
    qCInfo(lcCountdown) << "on item changed. size:" << m_fontSize << ",color:" << m_fontColor
                        << ",fontFamily:" << m_fontFamily << ",customFontPath:" << m_customFontPath
                        << ",bgColor:" << m_backgroundColor << ",bgOpacity:" << m_backgroundOpacity;

    if (item.displayModes != m_builtModes) {
        m_builtModes = item.displayModes;
        rebuildCards(CountDownTime::unitCodes(item), item.useWeekendCalculation);
    }
    applyFonts();
    applyValueColour();
    reserveRunWidths(item);
    const QString fitKey = QStringList { item.displayModes.join(QLatin1Char(',')),
        QString::number(m_fontSize), m_fontFamily, m_customFontPath, item.name,
        QString::number(item.startTimeType), QString::number(item.timerType) }
                               .join(QLatin1Char('|'));
    if (fitKey != m_fitKey) {
        m_fitKey = fitKey;
        m_refitPending = true;
    }

    rebuildControlButtons();
    updateTimerTypeIcon(item.timerType);
    calcLeftDay();
    --m_fitDeferred;
    fitToContent();
    update();
}

void WidgetWin::stopWorkdayRequest()
{
    disconnect(m_workdayService, &WorkdayService::workdaysResult, this, &WidgetWin::onWorkdaysResult);
    m_workdayService->abortRequest();
}

void WidgetWin::calcLeftDay()
{
    if (!m_instants.target.isValid())
        return;
    const CountDownItem item = record();
    if (item.uuid.isEmpty())
        return;
    // Runs every second: only what changed is set, and the window is fitted
    // anew only when a text may have changed its width.
    bool refit = false;
    if (m_cardsBox->isHidden()) {
        m_cardsBox->show();
        refit = true;
    }
    m_summary->hide();

    const QDateTime current = now();
    // The record's moments were turned into epoch values with the UTC offset
    // of their day; a new offset (daylight saving, or a new time zone of the
    // system) reads them again.
    const int offset = current.offsetFromUtc();
    if (offset != m_preparedOffset) {
        m_preparedOffset = offset;
        CountDownTime::prepare(item, &m_instants);
    }
    CountDownView view = CountDownTime::view(item, m_instants, current, m_workdays, m_nonWorkdays);
    if (view.needsWorkdays && (view.workdayStart != m_queriedStart || view.workdayEnd != m_queriedEnd)) {
        updateWorkdayData();
        view = CountDownTime::view(item, m_instants, current, m_workdays, m_nonWorkdays);
    }

    if (m_fullStatus != view.status) {
        m_fullStatus = view.status;
        refreshStatus();
        refit = true;
    }
    if (m_waitIcon->isVisibleTo(this) != (view.state == CountDownView::Waiting))
        m_waitIcon->setVisible(view.state == CountDownView::Waiting);
    // The summary line stays hidden; it is kept for what reads it.
    if (view.state == CountDownView::Running && m_summary->text() != view.summary)
        m_summary->setText(view.summary);
    setCardsDimmed(view.state == CountDownView::NotStarted || view.state == CountDownView::Waiting);

    if (view.endReached && !m_endNoticed) {
        m_store->setNoticed(uuid(), true);
        m_endNoticed = true;
        emit deadlineNotice(uuid(), QStringLiteral("重要时刻"), QStringLiteral("【%1】倒计时结束。").arg(m_fullTitle));
    }

    if (view.cardsKnown) {
        const int n = qMin(m_cards.size(), view.cardValues.size());
        for (int i = 0; i < n; ++i) {
            CountDownCard* card = m_cards.at(i);
            const QString& value = view.cardValues.at(i);
            const QString old = card->value();
            if (old == value)
                continue;
            refit = refit || old.size() != value.size();
            card->setValue(value);
        }
    }
    if (refit)
        fitToContent();
}

void WidgetWin::onAdvanceNotice()
{
    const CountDownItem item = record();
    if (item.uuid.isEmpty() || m_endNoticed)
        return;
    emit deadlineNotice(uuid(), QStringLiteral("提前提醒"),
                        QStringLiteral("距离【%1】还有 %2 分钟").arg(m_fullTitle).arg(item.advanceMinutes));
}

void WidgetWin::onStartTimeReached()
{
    const QDateTime start = CountDownTime::pendingCustomStart(record());
    if (!start.isValid() || now() < start)
        return;
    // Read before the store's notice re-applies the record.
    const QString title = m_fullTitle;
    QPointer<WidgetWin> self(this);
    m_store->start(uuid());
    if (self)
        emit deadlineNotice(uuid(), QStringLiteral("倒计时开始"), QStringLiteral("【%1】已到达开始时间！").arg(title));
}

void WidgetWin::updateWorkdayData()
{
    const CountDownItem item = record();
    if (item.useWeekendCalculation) {
        calcWeekendWorkdays();
        return;
    }
    const QPair<QString, QString> range = CountDownTime::workdayRange(item, m_instants, now());
    m_queriedStart = range.first;
    m_queriedEnd = range.second;
    if (m_queriedStart.isEmpty() || m_queriedEnd.isEmpty()) {
        qCWarning(lcCountdown) << "updateWorkdayData: 日期参数为空，跳过API调用";
        return;
    }
    m_workdayService->getWorkdays(m_queriedStart, m_queriedEnd);
}

void WidgetWin::calcWeekendWorkdays()
{
    const QPair<QString, QString> range = CountDownTime::workdayRange(record(), m_instants, now());
    const QDate start = QDate::fromString(range.first, kDateFormat);
    const QDate end = QDate::fromString(range.second, kDateFormat);
    if (!start.isValid() || !end.isValid())
        return;
    const WorkdayCounts counts = CountDownTime::weekendCounts(start, end);
    if (counts.workdays == m_workdays && counts.nonWorkdays == m_nonWorkdays)
        return; // runs on every recomputation; logged only when the counts change
    m_workdays = counts.workdays;
    m_nonWorkdays = counts.nonWorkdays;
    qCInfo(lcCountdown).nospace().noquote()
        << "Weekend calculation - start=" << range.first << ",end=" << range.second
        << ",workdays=" << m_workdays << ", totalDays=" << (start.daysTo(end) + 1)
        << ", nonWorkdays=" << m_nonWorkdays;
}

void WidgetWin::onWorkdaysResult(const QString& startDate, const QString& endDate, int workdays)
{
    if (workdays < 0) {
        m_workdays = -1;
        m_nonWorkdays = -1;
        return;
    }
    qCInfo(lcCountdown) << "updateWorkdayData result:" << workdays;
    const QDate start = QDate::fromString(startDate, QStringLiteral("yyyy-MM-dd"));
    const QDate end = QDate::fromString(endDate, QStringLiteral("yyyy-MM-dd"));
    const qint64 total = start.isValid() && end.isValid() ? start.daysTo(end) + 1 : 0;
    m_workdays = workdays;
    m_nonWorkdays = int(qBound<qint64>(INT_MIN, total - workdays, INT_MAX));
    qCInfo(lcCountdown).nospace().noquote()
        << "start=" << startDate << ",end=" << endDate << ",workdays=" << workdays
        << ", totalDays=" << total << ", nonWorkdays=" << m_nonWorkdays;
    // An estimate is shown as a number and marked where the card shows its hint.
    const QString estimate = m_workdayService->estimateNote();
    setCardsRefresh(!estimate.isEmpty(), estimate);
    calcLeftDay();
}

void WidgetWin::onNetworkError(const QString& startDate, const QString& endDate)
{
    qCWarning(lcCountdown) << "Network error for date range:" << startDate << "to" << endDate;
    m_platformError = false;
    setCardsRefresh(true, QStringLiteral("网络连接异常，点击重试"));
}

void WidgetWin::onPlatformError(const QString& startDate, const QString& endDate, const QString& info)
{
    qCWarning(lcCountdown) << "Platform error for date range:" << startDate << "to" << endDate;
    m_platformError = true;
    setCardsRefresh(true, info);
}

void WidgetWin::setCardsRefresh(bool visible, const QString& tip)
{
    const int n = qMin(m_cards.size(), m_cardCodes.size());
    for (int i = 0; i < n; ++i) {
        if (!CountDownTime::isWorkdayCode(m_cardCodes.at(i)))
            continue;
        m_cards.at(i)->setRefreshVisible(visible);
        if (!tip.isEmpty())
            m_cards.at(i)->setRefreshTooltip(tip);
    }
}

void WidgetWin::showCalculationChoice()
{
    qCInfo(lcCountdown) << "error:" << m_platformError;
    if (!m_platformError && !record().useWeekendCalculation) {
        updateWorkdayData();
        return;
    }
    if (m_chooser) {
        // The record, and with it this window, may be deleted while it answers.
        QPointer<WidgetWin> self(this);
        const CalculationChoice::Choice choice = m_chooser();
        if (self)
            applyCalculationChoice(choice);
        return;
    }
    // The question belongs to this window: when the record, and with it the
    // window, is deleted first, no answer comes.
    CalculationChoice::ask(
        this, [this](CalculationChoice::Choice choice) { applyCalculationChoice(choice); });
}

void WidgetWin::applyCalculationChoice(CalculationChoice::Choice choice)
{
    switch (choice) {
    case CalculationChoice::WeekendsOnly:
        // A pending answer of the service would overwrite the local count.
        m_workdayService->abortRequest();
        calcWeekendWorkdays();
        setCardsRefresh(true, kWeekendOnlyTip);
        m_store->setUseWeekendCalculation(uuid(), true);
        calcLeftDay();
        break;
    case CalculationChoice::HolidaysAndWeekends:
        m_store->setUseWeekendCalculation(uuid(), false);
        m_workdays = -1;
        m_nonWorkdays = -1;
        updateWorkdayData();
        break;
    case CalculationChoice::Cancelled:
        qCInfo(lcCountdown) << "User cancelled the dialog";
        break;
    }
}

void WidgetWin::askToDelete()
{
    const QString name = fontMetrics().elidedText(record().name, Qt::ElideMiddle, 300);
    QuestionDialog::ask(this, QStringLiteral("删除倒计时"),
        QStringLiteral("确定删除倒计时“%1”吗？删除后不能恢复。").arg(name),
        { QStringLiteral("删除"), QStringLiteral("取消") }, [this](int choice) {
            if (choice == 0)
                emit deleteCountdown(uuid());
        });
}

void WidgetWin::rebuildCards(const QStringList& codes, bool useWeekendCalculation)
{
    for (CountDownCard* card : qAsConst(m_cards)) {
        card->setParent(nullptr);
        card->deleteLater();
    }
    m_cards.clear();
    while (QLayoutItem* item = m_cardRows->takeAt(0)) {
        delete item->widget();
        delete item; // a row's layout; its cards went above
    }
    m_cardRowLengths.clear();
    m_cardCodes = codes;
    for (const QString& code : codes) {
        auto* card = new CountDownCard(false, m_cardsBox);
        card->setValue(QStringLiteral("0"));
        card->setUnit(CountDownTime::unitName(code));
        m_cards.append(card);
        if (CountDownTime::isWorkdayCode(code))
            connect(card, &CountDownCard::refreshButtonClicked, this, &WidgetWin::showCalculationChoice);
    }
    arrangeCardRows({ m_cards.size() });
    if (useWeekendCalculation)
        setCardsRefresh(true, kWeekendOnlyTip);
}

void WidgetWin::arrangeCardRows(const QVector<int>& rowLengths)
{
    if (rowLengths == m_cardRowLengths)
        return;
    m_cardRowLengths = rowLengths;
    while (QLayoutItem* item = m_cardRows->takeAt(0))
        delete item; // the rows only: the cards stay children of the box
    int next = 0;
    for (int length : rowLengths) {
        auto* row = new QHBoxLayout;
        row->setSpacing(kCardSpacing);
        for (int i = 0; i < length && next < m_cards.size(); ++i)
            row->addWidget(m_cards.at(next++));
        m_cardRows->addLayout(row);
        m_cardRows->setAlignment(row, Qt::AlignHCenter);
    }
}

QVector<int> WidgetWin::flowCardRows(int room) const
{
    // In order, as many to a row as fit; a card wider than the room alone
    // still gets a row.
    QVector<int> rows;
    int width = 0;
    for (CountDownCard* card : m_cards) {
        const int cardWidth = card->requiredWidth();
        if (!rows.isEmpty() && width + kCardSpacing + cardWidth <= room) {
            width += kCardSpacing + cardWidth;
            ++rows.last();
        } else {
            rows << 1;
            width = cardWidth;
        }
    }
    return rows;
}

void WidgetWin::fitCardsToScreen()
{
    if (m_cards.isEmpty() || inFullScreen())
        return;
    const QMargins outer = layout()->contentsMargins();
    const QRect available = ScreenAreas::at(frameGeometry().center()).available;
    const int room = contentRoom();
    if (room <= 0)
        return;
    const auto fits = [&](const QVector<int>& rows) {
        for (CountDownCard* card : qAsConst(m_cards)) {
            if (card->requiredWidth() > room)
                return false;
        }
        if (rows.size() == 1)
            return true;
        // The rows, and what the rest of the window takes in height: title,
        // status line, run controls, margins and spacing.
        int height = m_title->sizeHint().height() + m_tip->sizeHint().height()
            + (m_buttonsState == ButtonsState::None ? 0 : 40) + outer.top() + outer.bottom() + 20;
        int next = 0;
        for (int length : rows) {
            int rowHeight = 0;
            for (int i = 0; i < length; ++i)
                rowHeight = qMax(rowHeight, m_cards.at(next++)->sizeHint().height());
            height += rowHeight;
        }
        return height <= available.height();
    };
    // Cards that wrap onto more rows than the screen is high, or one card
    // wider than the screen, shrink their font until they fit.
    QVector<int> rows = flowCardRows(room);
    for (int size = m_fontSize - 2; !fits(rows) && size >= kSmallestFittedFontSize; size -= 2) {
        const QFont font = valueFont(size);
        for (CountDownCard* card : qAsConst(m_cards))
            card->setValueFont(font);
        rows = flowCardRows(room);
    }
    arrangeCardRows(rows);
}

void WidgetWin::removeButtonRows()
{
    for (int i = m_column->count() - 1; i >= 0; --i) {
        if (m_column->itemAt(i)->layout())
            delete m_column->takeAt(i);
    }
}

WidgetWin::ButtonsState WidgetWin::buttonsState(const CountDownItem& item)
{
    if (item.startTimeType != 2)
        return ButtonsState::None;
    if (!item.isStarted)
        return ButtonsState::NotStarted;
    return item.isPaused ? ButtonsState::Paused : ButtonsState::Running;
}

void WidgetWin::rebuildControlButtons()
{
    if (m_rebuildingButtons)
        return;
    const CountDownItem item = record();
    const ButtonsState state = buttonsState(item);
    // Every record change comes here; the row is rebuilt only when it shows
    // other buttons.
    if (state == m_buttonsState)
        return;
    m_rebuildingButtons = true;
    for (QPushButton* button : qAsConst(m_buttons)) {
        button->hide();
        button->deleteLater();
    }
    m_buttons.clear();
    removeButtonRows();
    m_buttonsState = state;

    if (state != ButtonsState::None) {
        if (state == ButtonsState::NotStarted) {
            addControlButton(QStringLiteral("开始"), ControlButton::kStart, &WidgetWin::onStartButtonClicked);
        } else {
            if (state == ButtonsState::Paused)
                addControlButton(QStringLiteral("恢复"), ControlButton::kResume, &WidgetWin::onResumeButtonClicked);
            else
                addControlButton(QStringLiteral("暂停"), ControlButton::kPause, &WidgetWin::onPauseButtonClicked);
            addControlButton(QStringLiteral("重新开始"), ControlButton::kRestart, &WidgetWin::onRestartButtonClicked);
            addControlButton(QStringLiteral("停止"), ControlButton::kStop, &WidgetWin::onStopButtonClicked);
        }
        QHBoxLayout* row = ControlButton::centredRow(m_buttons);
        m_column->addLayout(row);
        reserveWidestButtonRow(row);
    }
    m_rebuildingButtons = false;
    fitToContent();
}

void WidgetWin::reserveWidestButtonRow(QHBoxLayout* row)
{
    // The row is as wide in every state as with its three buttons, so that
    // starting, pausing or stopping never changes the window's width.
    constexpr int kWidest = 3;
    const int buttons = m_buttons.size();
    if (buttons >= kWidest || buttons == 0)
        return;
    const int spacing = qMax(0, row->spacing());
    const int buttonWidth = m_buttons.first()->width();
    const int missing = (kWidest - buttons) * (buttonWidth + spacing);
    for (int index : { 0, row->count() - 1 }) {
        if (QSpacerItem* stretch = row->itemAt(index)->spacerItem())
            stretch->changeSize((missing + 1) / 2, 0, QSizePolicy::Expanding, QSizePolicy::Minimum);
    }
    row->invalidate();
}

void WidgetWin::addControlButton(const QString& text, ControlButton::Colours colours, void (WidgetWin::*slot)())
{
    QPushButton* button = ControlButton::create(text, colours, this);
    connect(button, &QPushButton::clicked, this, slot);
    m_buttons.append(button);
}

void WidgetWin::onStartButtonClicked()
{
    m_store->start(uuid());
}

void WidgetWin::onRestartButtonClicked()
{
    m_store->restart(uuid());
}

void WidgetWin::onPauseButtonClicked()
{
    m_store->pause(uuid());
}

void WidgetWin::onResumeButtonClicked()
{
    m_store->resume(uuid());
}

void WidgetWin::onStopButtonClicked()
{
    m_store->stop(uuid());
}

void WidgetWin::onToggleTimerTypeClicked()
{
    const int timerType = record().timerType == 0 ? 1 : 0;
    QPointer<WidgetWin> self(this);
    m_store->setTimerType(uuid(), timerType);
    if (!self)
        return;
    updateTimerTypeIcon(timerType);
    calcLeftDay();
}

void WidgetWin::updateTimerTypeIcon(int timerType)
{
    m_timerTypeButton->setIcon(IconCache::icon(timerType == 1 ? kCountUpIcon : kCountDownIcon));
}

QFont WidgetWin::valueFont(int pointSize) const
{
    return DesktopFont::font(DesktopFont::family(m_fontFamily, m_customFontPath), pointSize);
}

void WidgetWin::applyFonts()
{
    const QFont font = valueFont(m_fontSize);
    if (!inFullScreen()) {
        for (QLabel* label : {m_title, m_tip, m_summary})
            setPointSize(label, font.family(), 0);
        for (CountDownCard* card : qAsConst(m_cards)) {
            card->setValueFont(font);
            card->setUnitFont(font);
        }
        fitCardsToScreen();
        refreshTitle();
        refreshStatus();
        return;
    }
    setPointSize(m_title, font.family(), m_savedTitleSize * 2);
    refreshTitle();
    refreshStatus();
    setPointSize(m_tip, font.family(), m_savedTipSize * 2);
    const QFont big = valueFont(fullScreenValueSize(m_cards.size()));
    for (CountDownCard* card : qAsConst(m_cards)) {
        card->setValueFont(big);
        card->setUnitFont(big);
    }
}

void WidgetWin::applyValueColour()
{
    // No colour, or one that cannot be read, shows white values.
    const QColor colour(m_fontColor);
    for (CountDownCard* card : qAsConst(m_cards))
        card->setValueColor(colour.isValid() ? colour : QColor(Qt::white));
}

void WidgetWin::setCardsDimmed(bool dimmed)
{
    if (dimmed == m_dimmed)
        return;
    m_dimmed = dimmed;
    if (dimmed) {
        auto* effect = new QGraphicsOpacityEffect(m_cardsBox);
        effect->setOpacity(kDimmedOpacity);
        m_cardsBox->setGraphicsEffect(effect); // the box owns it
    } else {
        m_cardsBox->setGraphicsEffect(nullptr);
    }
}

void WidgetWin::fitToContent()
{
    if (m_fitDeferred > 0 || inFullScreen() || isHiddenAtEdge())
        return;
    // Between re-fits (other cards, font or title) the window only grows:
    // a new status line, value or button row must not move the buttons
    // under the pointer.
    const int kept = m_refitPending ? 0 : width();
    m_refitPending = false;
    adjustSize();
    if (width() < kept)
        resize(qMin(kept, maximumWidth()), height());
}

void WidgetWin::reserveRunWidths(const CountDownItem& item)
{
    // A countdown started by hand is as wide before its start as while it
    // runs or pauses: the card values and the status line of those states
    // have their room from the beginning.
    if (item.startTimeType != 2 || inFullScreen()) {
        m_tip->setMinimumWidth(0);
        return;
    }
    const QDateTime current = now();
    const QFontMetrics metrics(m_tip->font());
    // Moments and counts in the status line change their digits.
    QChar widestDigit = QLatin1Char('0');
    for (char digit = '1'; digit <= '9'; ++digit) {
        if (metrics.horizontalAdvance(QLatin1Char(digit)) > metrics.horizontalAdvance(widestDigit))
            widestDigit = QLatin1Char(digit);
    }
    const auto widthOf = [&](QString text) {
        for (QChar& c : text) {
            if (c.isDigit())
                c = widestDigit;
        }
        // As the label measures itself.
        return metrics.boundingRect(0, 0, 2000, 2000, int(m_tip->alignment()), text).width();
    };
    int tipWidth = widthOf(m_tip->text());
    for (bool paused : { false, true }) {
        CountDownItem state = item;
        if (!state.isStarted) {
            state.isStarted = true;
            state.startDateTime = current.toString(QLatin1String(CountDownItem::kDateTimeFormat));
        }
        state.isPaused = paused;
        state.pauseDateTime
            = paused ? current.toString(QLatin1String(CountDownItem::kDateTimeFormat)) : QString();
        CountDownInstants instants;
        instants.begin = CountDownTime::begin(state, current);
        instants.target = CountDownTime::target(state, state.date, state.timePoint, current);
        const CountDownView view = CountDownTime::view(state, instants, current, m_workdays, m_nonWorkdays);
        tipWidth = qMax(tipWidth, widthOf(statusLines(view.status)));
        const int n = qMin(m_cards.size(), view.cardValues.size());
        for (int i = 0; i < n; ++i)
            m_cards.at(i)->reserveValueLength(view.cardValues.at(i).size());
    }
    const QMargins margins = m_tip->contentsMargins();
    m_tip->setMinimumWidth(tipWidth + margins.left() + margins.right());
}

void WidgetWin::fullScreenChanged(bool entered)
{
    if (entered)
        enterFullScreenLayout();
    else
        leaveFullScreenLayout();
}

void WidgetWin::enterFullScreenLayout()
{
    m_column->setContentsMargins(40, 40, 40, 40);
    m_title->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_tip->hide();
    m_column->removeWidget(m_cardsBox);
    removeButtonRows();
    // Without their rows the buttons would float over the cards until the
    // next rebuild, which the next record change makes.
    for (QPushButton* button : qAsConst(m_buttons))
        button->hide();
    m_buttonsState = ButtonsState::Unknown;
    m_column->removeWidget(m_title);
    m_column->insertWidget(0, m_title, 0, Qt::AlignHCenter | Qt::AlignTop);
    m_column->insertWidget(2, m_cardsBox, 1, Qt::AlignHCenter | Qt::AlignVCenter);
    if (m_savedTitleSize == 0)
        m_savedTitleSize = m_title->font().pointSize();
    if (m_savedTipSize == 0)
        m_savedTipSize = m_tip->font().pointSize();
    setPointSize(m_title, m_title->font().family(), m_savedTitleSize * 2);
    setPointSize(m_tip, m_tip->font().family(), m_savedTipSize * 2);
    refreshTitle();
    refreshStatus();
    arrangeCardRows({ m_cards.size() }); // one row across the screen
    fitCardFonts();
    // The cards take their places now rather than through the layouts'
    // posted requests, nested rows as they are.
    layout()->activate();
    m_cardRows->activate();
}

void WidgetWin::fitCardFonts()
{
    const int n = m_cards.size();
    if (n == 0)
        return;
    // The row must fit in the width the layouts leave it, margins included;
    // a share per card would let a wide clock card overlap its neighbours.
    const QMargins outer = layout()->contentsMargins();
    const QMargins column = m_column->contentsMargins();
    const int available = ScreenAreas::at(geometry().center()).geometry.width() - outer.left() - outer.right()
        - column.left() - column.right() - kCardSpacing * (n - 1);
    const int size = DesktopFont::largestFitting(200, 30, 2, [&](int pointSize) {
        const QFont font = valueFont(pointSize);
        int total = 0;
        for (CountDownCard* card : qAsConst(m_cards)) {
            card->setValueFont(font);
            total += card->requiredWidth();
        }
        return total <= available;
    });
    if (size < 0)
        return; // the cards keep the size they last tried
    const QFont font = valueFont(size);
    for (CountDownCard* card : qAsConst(m_cards))
        card->setUnitFont(font);
}

void WidgetWin::leaveFullScreenLayout()
{
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setAlignment(Qt::AlignTop);
    m_title->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    m_title->show();
    m_tip->show();
    m_cardsBox->setMinimumSize(0, 0);
    m_cardsBox->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    // Back to the order and stretch the window was built with.
    for (QWidget* widget : {static_cast<QWidget*>(m_title), static_cast<QWidget*>(m_tip), m_cardsBox,
                            static_cast<QWidget*>(m_summary)})
        m_column->removeWidget(widget);
    m_column->insertWidget(0, m_title, 3);
    m_column->insertWidget(1, m_tip, 1);
    m_column->insertWidget(2, m_cardsBox, 0, Qt::AlignHCenter);
    m_column->insertWidget(3, m_summary, 6);
    setPointSize(m_title, m_title->font().family(), m_savedTitleSize);
    setPointSize(m_tip, m_tip->font().family(), m_savedTipSize);
    refreshTitle();
    refreshStatus();
    const QFont font = valueFont(m_fontSize);
    for (CountDownCard* card : qAsConst(m_cards)) {
        card->setValueFont(font);
        card->setUnitFont(font);
    }
    fitCardsToScreen();
    // The run controls lost their row on entering.
    rebuildControlButtons();
    reserveRunWidths(record());
    m_refitPending = true;
    fitToContent();
}

void WidgetWin::saveWinPos(const QPoint& pos)
{
    m_store->setWinPos(uuid(), pos);
}

void WidgetWin::saveAutoShrinkEnabled(bool enabled)
{
    m_store->setAutoShrinkEnabled(uuid(), enabled);
}

QVector<OperationMenuItem> WidgetWin::operationMenuItems()
{
    return {autoShrinkMenuItem(),
            {QStringLiteral("临时隐藏，重启恢复"),
             [this] {
                 emit windowShowTmp(uuid(), false);
                 hide();
             }},
            {QStringLiteral("隐藏倒计时"),
             [this] {
                 emit windowShowAways(uuid(), false);
                 hide();
             }},
            {QStringLiteral("删除倒计时"), [this] { askToDelete(); }}};
}

void WidgetWin::startRecomputeTimer(int interval)
{
    stopRecomputeTimer();
    m_recomputeTimer->setInterval(interval);
    const QTime time = now().time();
    // Every window ticks just after the wall clock's second (minute, five
    // minutes) changes, so windows side by side show the same second, none
    // shows one twice or skips one, and a day count changes at midnight.
    m_recomputeTimer->setTimerType(Qt::PreciseTimer);
    m_alignTimer->start(interval - sincePeriodStart(time, interval) + kTickLagMs);
}

void WidgetWin::stopRecomputeTimer()
{
    m_alignTimer->stop();
    m_recomputeTimer->stop();
}

void WidgetWin::onRecomputeTick()
{
    calcLeftDay();
    // Out of step after a suspend or a change of the system time.
    const int interval = m_recomputeTimer->interval();
    const int past = sincePeriodStart(now().time(), interval);
    if (past < kTickLagMs / 2 || past > 4 * kTickLagMs)
        startRecomputeTimer(interval);
}

void WidgetWin::showEvent(QShowEvent* event)
{
    DesktopWidgetWin::showEvent(event);
    const CountDownItem item = record();
    const QDateTime current = now();
    const QDateTime start = CountDownTime::pendingCustomStart(item);
    if (start.isValid() && current < start)
        m_startTimer->start(start);
    startRecomputeTimer(CountDownTime::recomputeInterval(item));
    // The values may be a long time old.
    calcLeftDay();
    // Hidden, the window was fitted to a size hint that showing changes; a
    // tick refits only when a text changes its length, so fit once shown.
    QMetaObject::invokeMethod(this, [this] { fitToContent(); }, Qt::QueuedConnection);
}

void WidgetWin::hideEvent(QHideEvent* event)
{
    // Only the repainting sleeps: the start, advance and end timers keep
    // their notices on time.
    stopRecomputeTimer();
    DesktopWidgetWin::hideEvent(event);
}

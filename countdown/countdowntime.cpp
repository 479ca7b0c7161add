/*
 * Turns a countdown record and the current moment into everything shown for it: the begin and
 * target instants, the state and status line, the per-unit card values, the summary line, the
 * workday range and the refresh interval. prepare() caches the parsed start, pause and
 * custom-start moments, plus their display texts, inside a CountDownInstants; the caller must set
 * begin and target first. view() and workdayRange() reuse that cache only while isPrepared() finds
 * the record unchanged; otherwise they prepare a private copy. All counts are whole seconds taken
 * from differences of epoch milliseconds, clamped at zero where a negative span would be
 * meaningless.
 */
#include "countdowntime.h"

namespace {

const QString kFullFormat = QString::fromLatin1(CountDownItem::kDateTimeFormat);
const QString kDateFormat = QStringLiteral("yyyy/MM/dd");
const QString kShownMoment = QStringLiteral("yyyy年MM月dd日 HH:mm:ss");
const QString kShownDate = QStringLiteral("yyyy年MM月dd日");
const QString kDash = QStringLiteral("-");
// Seconds in a day. Day and week counts divide by it and truncate, so 86399 seconds is still 0
// days.
constexpr qint64 kDay = 86400;

// The values match the display-mode codes stored on the record, from "0" for Days through "6" for
// Seconds.
enum Code { Days, Weeks, Workdays, NonWorkdays, Clock, Minutes, Seconds, Unknown };

Code codeOf(const QString& text)
{
    bool ok = false;
    const int code = text.toInt(&ok);
    // Non-numbers and numbers outside 0 to 6, such as "7", become Unknown.
    return ok && code >= Days && code <= Seconds ? Code(code) : Unknown;
}

bool showsClock(const CountDownItem& item)
{
    // Mode "4" is the Clock code; it also makes the target text and the target instant include the
    // time of day.
    return item.displayModes.contains(QStringLiteral("4"));
}

QString number(qint64 value)
{
    return QString::number(value);
}

QString count(int value)
{
    // A negative workday count means the count is not known yet (view passes -1 while waiting for
    // a custom start), and it shows as a dash.
    return value < 0 ? kDash : QString::number(value);
}

QString twoDigits(qint64 value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

QString clockText(qint64 seconds, const QString& pattern)
{
    // Hours are taken within a day, so whole days are dropped: 90061 seconds is one day plus 3661
    // and reads 01:01:01.
    return pattern.arg(twoDigits(seconds % kDay / 3600), twoDigits(seconds % 3600 / 60), twoDigits(seconds % 60));
}

qint64 nonNegative(qint64 value)
{
    return qMax<qint64>(0, value);
}

QDateTime endFromDateAndTime(const QString& date, const QString& timePoint)
{
    return CountDownTime::parseFull(date + QLatin1Char(' ') + timePoint);
}

// v is the shown span in seconds; the workday cards ignore it and show the counts passed in.
QString cardValue(Code code, qint64 v, int workdays, int nonWorkdays)
{
    switch (code) {
    case Days:
        return number(v / kDay);
    case Weeks:
        return number(v / kDay / 7);
    case Workdays:
        return count(workdays);
    case NonWorkdays:
        return count(nonWorkdays);
    case Clock:
        return clockText(v, QStringLiteral("%1:%2:%3"));
    case Minutes:
        return number(v / 60);
    case Seconds:
        return number(v);
    case Unknown:
        break;
    }
    return kDash;
}

// One piece of the summary line. Counting up, the clock, minute and second
// pieces use the elapsed time without the stop at the target.
QString summaryPiece(Code code, bool up, const CountDownView& v, qint64 unstopped, int workdays,
                     int nonWorkdays)
{
    // Counting up, every piece gets the elapsed prefix and day and week pieces count elapsed time;
    // counting down, they count the remaining time.
    const QString prefix = up ? QStringLiteral("历时") : QString();
    const qint64 passed = up ? v.elapsed : v.remaining;
    const qint64 clock = up ? unstopped : v.remaining;
    switch (code) {
    case Days:
        return prefix + QStringLiteral("%1天").arg(passed / kDay);
    case Weeks:
        return prefix + QStringLiteral("%1周").arg(passed / kDay / 7);
    case Workdays:
        return workdays < 0 ? QStringLiteral("计算中...") : prefix + QStringLiteral("%1个工作日").arg(workdays);
    case NonWorkdays:
        return nonWorkdays < 0 ? QStringLiteral("计算中...")
                               : prefix + QStringLiteral("%1个非工作日").arg(nonWorkdays);
    case Clock:
        return prefix + clockText(clock, QStringLiteral("%1时%2分%3秒"));
    case Minutes:
        return prefix + QStringLiteral("%1分钟").arg(clock / 60);
    case Seconds:
        return prefix + QStringLiteral("%1秒").arg(clock);
    case Unknown:
        break;
    }
    // An unknown code falls back to the shown span in whole days.
    return number(v.shown / kDay);
}

CountDownMoment momentOf(const QString& text, const QDateTime& local)
{
    CountDownMoment moment;
    moment.text = text;
    moment.local = local;
    // An unparsed moment gets 0 milliseconds; callers check local.isValid() before using ms.
    moment.ms = local.isValid() ? local.toMSecsSinceEpoch() : 0;
    return moment;
}

// QDateTime::secsTo over epoch milliseconds: 0 when either end is unknown.
qint64 secsBetween(bool fromValid, qint64 fromMs, bool toValid, qint64 toMs)
{
    // The division truncates toward zero, so -1500 ms gives -1 second.
    return fromValid && toValid ? (toMs - fromMs) / 1000 : 0;
}

QString targetText(const CountDownItem& item, const QDateTime& target)
{
    static const char* const weekdays[] = {"星期日", "星期一", "星期二", "星期三", "星期四", "星期五", "星期六"};
    // dayOfWeek gives 7 for Sunday, and % 7 turns that into index 0, the table's first entry.
    const QString weekday = QString::fromUtf8(weekdays[target.date().dayOfWeek() % 7]);
    return target.toString(showsClock(item) ? kShownMoment : kShownDate) + QStringLiteral("（%1）").arg(weekday);
}

bool isPrepared(const CountDownItem& item, const CountDownInstants& instants)
{
    // These are exactly the record fields prepare() reads apart from begin and target. Any change
    // to the start type, run state, stored texts or clock mode therefore makes the cache stale.
    return instants.prepared && instants.preparedStartType == item.startTimeType
        && instants.preparedStarted == item.isStarted && instants.preparedPaused == item.isPaused
        && instants.started.text == item.startDateTime && instants.pausedAt.text == item.pauseDateTime
        && instants.customStart.text == item.customStartDate && instants.shownWithClock == showsClock(item);
}

// `instants` when prepared for the record as it is, otherwise `fresh`
// prepared from it.
const CountDownInstants& upToDate(
    const CountDownItem& item, const CountDownInstants& instants, CountDownInstants* fresh)
{
    if (isPrepared(item, instants))
        return instants;
    *fresh = instants;
    // The copy keeps the caller's begin and target, which prepare() needs. The returned reference
    // may point into *fresh, so the caller's fresh must outlive its use.
    CountDownTime::prepare(item, fresh);
    return *fresh;
}

} // namespace

namespace CountDownTime {

void prepare(const CountDownItem& item, CountDownInstants* instants)
{
    // begin and target must already be set on instants; only their epoch values are derived here.
    instants->beginMs = instants->begin.isValid() ? instants->begin.toMSecsSinceEpoch() : 0;
    instants->targetMs = instants->target.isValid() ? instants->target.toMSecsSinceEpoch() : 0;
    // The start moment is read only for a started record and only in the full format. The pause
    // moment is read only while started and paused, and may be a bare date.
    instants->started
        = momentOf(item.startDateTime, item.isStarted ? parseFull(item.startDateTime) : QDateTime());
    instants->pausedAt = momentOf(
        item.pauseDateTime, item.isStarted && item.isPaused ? parseMoment(item.pauseDateTime) : QDateTime());
    instants->customStart = momentOf(item.customStartDate, pendingCustomStart(item));
    instants->shownWithClock = showsClock(item);
    instants->targetShown = instants->target.isValid() ? targetText(item, instants->target) : QString();
    // The start text shows the recorded start when there is one, otherwise begin.
    const QDateTime& from = instants->started.local.isValid() ? instants->started.local : instants->begin;
    instants->fromShown = from.toString(kShownMoment);
    instants->customStartShown = instants->customStart.local.toString(kShownMoment);
    instants->preparedStartType = item.startTimeType;
    instants->preparedStarted = item.isStarted;
    instants->preparedPaused = item.isPaused;
    instants->prepared = true;
}

QDateTime parseFull(const QString& text)
{
    return QDateTime::fromString(text, kFullFormat);
}

QDateTime parseMoment(const QString& text)
{
    const QDateTime full = parseFull(text);
    // A bare "yyyy/MM/dd" is accepted as that day's midnight.
    return full.isValid() ? full : QDateTime::fromString(text, kDateFormat);
}

QStringList unitCodes(const CountDownItem& item)
{
    // An empty mode list counts as days alone.
    return item.displayModes.isEmpty() ? QStringList{QStringLiteral("0")} : item.displayModes;
}

QString unitName(const QString& code)
{
    static const char* const names[] = {"天", "周", "工作日", "非工作日", "时分秒", "分钟", "秒"};
    const Code c = codeOf(code);
    return c == Unknown ? QStringLiteral("?") : QString::fromUtf8(names[c]);
}

bool isWorkdayCode(const QString& code)
{
    const Code c = codeOf(code);
    return c == Workdays || c == NonWorkdays;
}

QDateTime begin(const CountDownItem& item, const QDateTime& now)
{
    // Start type 1 uses the custom start when one is set and otherwise falls through to the
    // creation date. Start type 2 begins at the recorded start, or at now while not started.
    if (item.startTimeType == 1 && !item.customStartDate.isEmpty())
        return parseMoment(item.customStartDate);
    if (item.startTimeType == 2)
        return item.isStarted ? parseMoment(item.startDateTime) : now;
    return parseMoment(item.createDate);
}

QDateTime target(const CountDownItem& item, const QString& date, const QString& timePoint, const QDateTime& now)
{
    if (item.startTimeType == 2 && item.endTimeType == 1) {
        // A negative duration is stored as 0, so it counts as none here too.
        const qint64 duration = qMin(item.durationSeconds, kMaxDurationSeconds);
        // The duration is first cut to kMaxDurationSeconds. No duration at all falls back to the
        // stored date and time.
        if (duration <= 0)
            return endFromDateAndTime(date, timePoint);
        if (item.isStarted && !item.startDateTime.isEmpty()) {
            const QDateTime started = parseMoment(item.startDateTime);
            return started.isValid() ? started.addSecs(duration) : endFromDateAndTime(date, timePoint);
        }
        // Not started yet, the end moves with now, so the full duration always stays ahead.
        return now.addSecs(duration);
    }
    // In every other case the end is the stored date and time when the clock is shown or for start
    // type 1, and otherwise the date's midnight.
    if (showsClock(item) || item.startTimeType == 1)
        return endFromDateAndTime(date, timePoint);
    return QDateTime::fromString(date, kDateFormat);
}

QDateTime pendingCustomStart(const CountDownItem& item)
{
    // Only a start type 1 record that is not yet started has a pending custom start, and only text
    // in the full format parses.
    if (item.startTimeType != 1 || item.isStarted || item.customStartDate.isEmpty())
        return QDateTime();
    return parseFull(item.customStartDate);
}

// The fast interval covers the clock and seconds modes and both start types 1 and 2. Minutes use
// the minute interval; days, weeks and workdays use the slow one.
int recomputeInterval(const CountDownItem& item)
{
    // A unit counts as often as it changes: total seconds every second,
    // total minutes every minute, not five minutes late.
    if (showsClock(item) || item.displayModes.contains(QStringLiteral("6")) || item.startTimeType == 1
        || item.startTimeType == 2)
        return kFastInterval;
    return item.displayModes.contains(QStringLiteral("5")) ? kMinuteInterval : kSlowInterval;
}

QDateTime advanceNoticeAt(const CountDownItem& item, const QDateTime& target)
{
    if (item.advanceMinutes <= 0 || !target.isValid())
        return QDateTime();
    // A start type 2 countdown has no advance notice until it is started, nor while it is paused.
    if (item.startTimeType == 2 && (!item.isStarted || item.isPaused))
        return QDateTime();
    // For example, 15 advance minutes place the notice 900 seconds before the target.
    return target.addSecs(-qint64(item.advanceMinutes) * 60);
}

CountDownView view(const CountDownItem& item, const CountDownInstants& given, const QDateTime& now,
                   int workdays, int nonWorkdays)
{
    CountDownView v;
    // Without a valid target, the view keeps its defaults, with valid false.
    if (!given.target.isValid())
        return v;
    v.valid = true;
    CountDownInstants fresh;
    const CountDownInstants& in = upToDate(item, given, &fresh);

    // Every count is a difference of epoch milliseconds: the local time is
    // converted once, for now.
    const qint64 nowMs = now.toMSecsSinceEpoch();
    const bool beginKnown = in.begin.isValid();
    const bool up = item.timerType == 1;
    const QStringList codes = unitCodes(item);
    const bool started = in.started.local.isValid();
    const bool paused = in.pausedAt.local.isValid();
    const qint64 fromMs = started ? in.started.ms : in.beginMs;
    const bool fromKnown = started || beginKnown;
    // At or after the target, elapsed time stops at the target.
    const bool beforeTarget = nowMs < in.targetMs;

    v.remaining = nonNegative(secsBetween(true, nowMs, true, in.targetMs));
    // Elapsed time runs from begin when not started; from the recorded start to the target once
    // the target has passed; otherwise to the pause moment or now. Started at 0 ms, paused at
    // 1800000 ms, now at 3600000 ms and the target later gives 1800 seconds.
    if (!started)
        v.elapsed = nonNegative(beforeTarget ? secsBetween(beginKnown, in.beginMs, true, nowMs)
                                             : secsBetween(beginKnown, in.beginMs, true, in.targetMs));
    else if (!beforeTarget)
        v.elapsed = nonNegative((in.targetMs - in.started.ms) / 1000);
    else
        v.elapsed = nonNegative(((paused ? in.pausedAt.ms : nowMs) - in.started.ms) / 1000);

    const auto fillCards = [&](qint64 value, int work, int nonWork) {
        v.cardValues.clear();
        for (const QString& code : codes)
            v.cardValues << cardValue(codeOf(code), value, work, nonWork);
    };

    // A start type 2 countdown that is not started shows a dash for every card and has no summary.
    if (item.startTimeType == 2 && !item.isStarted) {
        v.state = CountDownView::NotStarted;
        v.status = up ? QStringLiteral("正计时未开始，请点击下方 开始 按钮启动")
                      : QStringLiteral("倒计时未开始，请点击下方 开始 按钮启动");
        v.cardValues = QStringList();
        for (int i = 0; i < codes.size(); ++i)
            v.cardValues << kDash;
        return v;
    }

    if (item.startTimeType == 2 && item.isPaused) {
        v.state = CountDownView::Paused;
        v.status = up ? QStringLiteral("从 %1 开始的正计时已暂停，点击 恢复 按钮继续").arg(in.fromShown)
                      : QStringLiteral("倒计时已暂停，点击 恢复 按钮继续");
        // A pause moment that did not parse leaves the cards unknown.
        if (!paused) {
            v.cardsKnown = false;
            return v;
        }
        // While paused, the remaining time is frozen at the pause moment.
        v.remaining = nonNegative((in.targetMs - in.pausedAt.ms) / 1000);
        v.shown = up ? v.elapsed : v.remaining;
        fillCards(v.shown, workdays, nonWorkdays);
        return v;
    }

    // Before a pending custom start, the shown value counts down to the start itself, and the
    // workday cards stay pending.
    if (in.customStart.local.isValid() && nowMs < in.customStart.ms) {
        v.state = CountDownView::Waiting;
        v.status = QStringLiteral("距离开始时间 %1 剩余").arg(in.customStartShown);
        v.shown = (in.customStart.ms - nowMs) / 1000;
        fillCards(v.shown, -1, -1);
        return v;
    }

    v.state = CountDownView::Running;
    // The counting-down status uses daysTo, which counts date changes rather than whole 24-hour
    // spans.
    v.status = up ? QStringLiteral("从 %1 开始，距离 %2 剩余%3天，历时")
                        .arg(in.fromShown, in.targetShown)
                        .arg(v.remaining / kDay)
                  : QStringLiteral("历时%1天,距离 %2 剩余").arg(in.begin.daysTo(now)).arg(in.targetShown);
    v.shown = up ? v.elapsed : v.remaining;

    for (const QString& code : codes) {
        if (isWorkdayCode(code))
            v.needsWorkdays = true;
    }
    // The range is computed only when some unit is workdays or non-workdays; the counts themselves
    // arrive through workdays and nonWorkdays.
    if (v.needsWorkdays) {
        const QPair<QString, QString> range = workdayRange(item, in, now);
        v.workdayStart = range.first;
        v.workdayEnd = range.second;
    }

    // Unlike elapsed, this span runs on past the target, up to the pause moment or now.
    const qint64 unstopped
        = nonNegative(secsBetween(fromKnown, fromMs, true, paused ? in.pausedAt.ms : nowMs));
    QStringList pieces;
    // The summary follows the stored modes, not unitCodes, so an empty mode list gives an empty
    // summary while the cards still show days.
    for (const QString& code : qAsConst(item.displayModes))
        pieces << summaryPiece(codeOf(code), up, v, unstopped, workdays, nonWorkdays);
    v.summary = pieces.join(QLatin1Char(' '));

    // Only a countdown that is not counting up, and whose shown remaining time reaches zero, is
    // marked ended.
    v.endReached = !up && v.shown == 0;
    fillCards(v.shown, workdays, nonWorkdays);
    return v;
}

QPair<QString, QString> workdayRange(const CountDownItem& item, const CountDownInstants& instants,
                                     const QDateTime& now)
{
    // Counting down, workdays run from today to the target date. Counting up, they run from the
    // start (or begin) date to the pause date or today.
    if (item.timerType != 1)
        return {now.date().toString(kDateFormat), instants.target.date().toString(kDateFormat)};
    CountDownInstants fresh;
    const CountDownInstants& in = upToDate(item, instants, &fresh);
    const QDate start = in.started.local.isValid() ? in.started.local.date() : in.begin.date();
    const QDate end = in.pausedAt.local.isValid() ? in.pausedAt.local.date() : now.date();
    return {start.toString(kDateFormat), end.toString(kDateFormat)};
}

WorkdayCounts weekendCounts(const QDate& start, const QDate& end)
{
    // Both ends count, so a Monday to the Wednesday of the following week is 10 days.
    const qint64 total = start.daysTo(end) + 1;
    WorkdayCounts counts;
    // An empty or reversed range reports its non-positive day count, clamped to int, in
    // nonWorkdays.
    if (total <= 0) {
        counts.nonWorkdays = int(qMax<qint64>(total, INT_MIN));
        return counts;
    }
    // Whole weeks hold five working days each; only the rest is walked.
    qint64 workdays = total / 7 * 5;
    const QDate rest = start.addDays(total / 7 * 7);
    for (qint64 i = 0; i < total % 7; ++i) {
        // dayOfWeek below 6 means Monday to Friday; only weekends count as non-working. In the
        // 10-day example, one whole week gives 5 workdays and the remaining Monday to Wednesday
        // gives 3 more, for 8 workdays and 2 non-workdays.
        if (rest.addDays(i).dayOfWeek() < 6)
            ++workdays;
    }
    counts.workdays = int(qMin<qint64>(workdays, INT_MAX));
    counts.nonWorkdays = int(qMin<qint64>(total - workdays, INT_MAX));
    return counts;
}

} // namespace CountDownTime

#include "countdowntime.h"

namespace {

const QString kFullFormat = QString::fromLatin1(CountDownItem::kDateTimeFormat);
const QString kDateFormat = QStringLiteral("yyyy/MM/dd");
const QString kShownMoment = QStringLiteral("yyyy年MM月dd日 HH:mm:ss");
const QString kShownDate = QStringLiteral("yyyy年MM月dd日");
const QString kDash = QStringLiteral("-");
constexpr qint64 kDay = 86400;

enum Code { Days, Weeks, Workdays, NonWorkdays, Clock, Minutes, Seconds, Unknown };

Code codeOf(const QString& text)
{
    bool ok = false;
    const int code = text.toInt(&ok);
    return ok && code >= Days && code <= Seconds ? Code(code) : Unknown;
}

bool showsClock(const CountDownItem& item)
{
    return item.displayModes.contains(QStringLiteral("4"));
}

QString number(qint64 value)
{
    return QString::number(value);
}

QString count(int value)
{
    return value < 0 ? kDash : QString::number(value);
}

QString twoDigits(qint64 value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

QString clockText(qint64 seconds, const QString& pattern)
{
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
    return number(v.shown / kDay);
}

QString targetText(const CountDownItem& item, const QDateTime& target)
{
    static const char* const weekdays[] = {"星期日", "星期一", "星期二", "星期三", "星期四", "星期五", "星期六"};
    const QString weekday = QString::fromUtf8(weekdays[target.date().dayOfWeek() % 7]);
    return target.toString(showsClock(item) ? kShownMoment : kShownDate) + QStringLiteral("（%1）").arg(weekday);
}

} // namespace

namespace CountDownTime {

QDateTime parseFull(const QString& text)
{
    return QDateTime::fromString(text, kFullFormat);
}

QDateTime parseMoment(const QString& text)
{
    const QDateTime full = parseFull(text);
    return full.isValid() ? full : QDateTime::fromString(text, kDateFormat);
}

QStringList unitCodes(const CountDownItem& item)
{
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
        if (duration <= 0)
            return endFromDateAndTime(date, timePoint);
        if (item.isStarted && !item.startDateTime.isEmpty()) {
            const QDateTime started = parseMoment(item.startDateTime);
            return started.isValid() ? started.addSecs(duration) : endFromDateAndTime(date, timePoint);
        }
        return now.addSecs(duration);
    }
    if (showsClock(item) || item.startTimeType == 1)
        return endFromDateAndTime(date, timePoint);
    return QDateTime::fromString(date, kDateFormat);
}

QDateTime pendingCustomStart(const CountDownItem& item)
{
    if (item.startTimeType != 1 || item.isStarted || item.customStartDate.isEmpty())
        return QDateTime();
    return parseFull(item.customStartDate);
}

int recomputeInterval(const CountDownItem& item)
{
    return showsClock(item) || item.startTimeType == 1 || item.startTimeType == 2 ? kFastInterval
                                                                                    : kSlowInterval;
}

QDateTime advanceNoticeAt(const CountDownItem& item, const QDateTime& target)
{
    if (item.advanceMinutes <= 0 || !target.isValid())
        return QDateTime();
    if (item.startTimeType == 2 && (!item.isStarted || item.isPaused))
        return QDateTime();
    return target.addSecs(-qint64(item.advanceMinutes) * 60);
}

CountDownView view(const CountDownItem& item, const CountDownInstants& instants, const QDateTime& now,
                   int workdays, int nonWorkdays)
{
    CountDownView v;
    const QDateTime& begin = instants.begin;
    const QDateTime& target = instants.target;
    if (!target.isValid())
        return v;
    v.valid = true;

    const bool up = item.timerType == 1;
    const QStringList codes = unitCodes(item);
    const QDateTime started = item.isStarted ? parseFull(item.startDateTime) : QDateTime();
    const QDateTime pausedAt = item.isStarted && item.isPaused ? parseMoment(item.pauseDateTime) : QDateTime();
    const QDateTime from = started.isValid() ? started : begin;

    v.remaining = nonNegative(now.secsTo(target));
    if (!started.isValid())
        v.elapsed = nonNegative(now < target ? begin.secsTo(now) : begin.secsTo(target));
    else if (now >= target)
        v.elapsed = nonNegative(started.secsTo(target));
    else
        v.elapsed = nonNegative(started.secsTo(pausedAt.isValid() ? pausedAt : now));

    const auto fillCards = [&](qint64 value, int work, int nonWork) {
        v.cardValues.clear();
        for (const QString& code : codes)
            v.cardValues << cardValue(codeOf(code), value, work, nonWork);
    };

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
        v.status = up ? QStringLiteral("从 %1 开始的正计时已暂停，点击 恢复 按钮继续").arg(from.toString(kShownMoment))
                      : QStringLiteral("倒计时已暂停，点击 恢复 按钮继续");
        if (!pausedAt.isValid()) {
            v.cardsKnown = false;
            return v;
        }
        v.remaining = nonNegative(pausedAt.secsTo(target));
        v.shown = up ? v.elapsed : v.remaining;
        fillCards(v.shown, workdays, nonWorkdays);
        return v;
    }

    const QDateTime customStart = pendingCustomStart(item);
    if (customStart.isValid() && now < customStart) {
        v.state = CountDownView::Waiting;
        v.status = QStringLiteral("距离开始时间 %1 剩余").arg(customStart.toString(kShownMoment));
        v.shown = now.secsTo(customStart);
        fillCards(v.shown, -1, -1);
        return v;
    }

    v.state = CountDownView::Running;
    const QString targetShown = targetText(item, target);
    v.status = up ? QStringLiteral("从 %1 开始，距离 %2 剩余%3天，历时")
                        .arg(from.toString(kShownMoment), targetShown)
                        .arg(v.remaining / kDay)
                  : QStringLiteral("历时%1天,距离 %2 剩余").arg(begin.daysTo(now)).arg(targetShown);
    v.shown = up ? v.elapsed : v.remaining;

    for (const QString& code : codes) {
        if (isWorkdayCode(code))
            v.needsWorkdays = true;
    }
    if (v.needsWorkdays) {
        const QPair<QString, QString> range = workdayRange(item, instants, now);
        v.workdayStart = range.first;
        v.workdayEnd = range.second;
    }

    const qint64 unstopped = nonNegative(from.secsTo(pausedAt.isValid() ? pausedAt : now));
    QStringList pieces;
    for (const QString& code : qAsConst(item.displayModes))
        pieces << summaryPiece(codeOf(code), up, v, unstopped, workdays, nonWorkdays);
    v.summary = pieces.join(QLatin1Char(' '));

    v.endReached = !up && v.shown == 0;
    fillCards(v.shown, workdays, nonWorkdays);
    return v;
}

QPair<QString, QString> workdayRange(const CountDownItem& item, const CountDownInstants& instants,
                                     const QDateTime& now)
{
    if (item.timerType != 1)
        return {now.date().toString(kDateFormat), instants.target.date().toString(kDateFormat)};
    const QDateTime started = item.isStarted ? parseFull(item.startDateTime) : QDateTime();
    const QDateTime pausedAt = item.isStarted && item.isPaused ? parseMoment(item.pauseDateTime) : QDateTime();
    const QDate start = started.isValid() ? started.date() : instants.begin.date();
    const QDate end = pausedAt.isValid() ? pausedAt.date() : now.date();
    return {start.toString(kDateFormat), end.toString(kDateFormat)};
}

WorkdayCounts weekendCounts(const QDate& start, const QDate& end)
{
    const qint64 total = start.daysTo(end) + 1;
    WorkdayCounts counts;
    if (total <= 0) {
        counts.nonWorkdays = int(qMax<qint64>(total, INT_MIN));
        return counts;
    }
    // Whole weeks hold five working days each; only the rest is walked.
    qint64 workdays = total / 7 * 5;
    const QDate rest = start.addDays(total / 7 * 7);
    for (qint64 i = 0; i < total % 7; ++i) {
        if (rest.addDays(i).dayOfWeek() < 6)
            ++workdays;
    }
    counts.workdays = int(qMin<qint64>(workdays, INT_MAX));
    counts.nonWorkdays = int(qMin<qint64>(total - workdays, INT_MAX));
    return counts;
}

} // namespace CountDownTime

#pragma once

#include "countdownitem.h"

#include <QDate>
#include <QDateTime>
#include <QStringList>

// A moment of the record, read once from its text.
struct CountDownMoment
{
    QString text; // what it was read from
    QDateTime local;
    qint64 ms = 0; // since the epoch, when local is valid
};

// The two instants a countdown window counts between. The rest is what the
// per-second computation needs of the record, read once per change
// (CountDownTime::prepare) instead of every second; a record whose texts no
// longer match is read again.
struct CountDownInstants
{
    QDateTime begin;
    QDateTime target;

    bool prepared = false;
    int preparedStartType = 0; // the run state it was prepared for
    bool preparedStarted = false;
    bool preparedPaused = false;
    qint64 beginMs = 0;
    qint64 targetMs = 0;
    CountDownMoment started; // "yyyy/MM/dd HH:mm:ss" only, when started
    CountDownMoment pausedAt; // either form, when started and paused
    CountDownMoment customStart; // "yyyy/MM/dd HH:mm:ss" only, while waiting for it
    bool shownWithClock = false;
    QString targetShown; // "yyyy年MM月dd日[ HH:mm:ss]（星期…）"
    QString fromShown; // the start of a count-up, "yyyy年MM月dd日 HH:mm:ss"
    QString customStartShown;
};

// What a countdown window shows at one moment; a pure result of the record,
// its instants, the clock and the known working-day counts.
struct CountDownView
{
    enum State { NotStarted, Paused, Waiting, Running };

    // False when the target is unknown: the window keeps what it shows.
    bool valid = false;
    State state = Running;
    QString status;
    // False when a pause instant cannot be read: the cards keep their values.
    bool cardsKnown = true;
    QStringList cardValues; // one per unit code, in the record's order
    QString summary;
    qint64 remaining = 0; // R
    qint64 elapsed = 0; // E
    qint64 shown = 0; // V, the count the cards show
    // A running count-down that has reached its target.
    bool endReached = false;
    // Running with a working-day unit: the range the counts are for.
    bool needsWorkdays = false;
    QString workdayStart; // "yyyy/MM/dd"
    QString workdayEnd;
};

struct WorkdayCounts
{
    int workdays = 0;
    int nonWorkdays = 0;
};

namespace CountDownTime {

constexpr int kFastInterval = 1000;
constexpr int kMinuteInterval = 60000;
constexpr int kSlowInterval = 300000;
// Durations are cut at about 3,000 years, far beyond any countdown, so the
// instant arithmetic stays in range.
constexpr qint64 kMaxDurationSeconds = Q_INT64_C(100000000000);

// "yyyy/MM/dd HH:mm:ss", falling back to "yyyy/MM/dd" (midnight).
QDateTime parseMoment(const QString& text);
QDateTime parseFull(const QString& text);
// The record's unit codes; an empty list counts as ["0"].
QStringList unitCodes(const CountDownItem& item);
// "天" … "秒" for the codes 0 … 6, "?" for anything else.
QString unitName(const QString& code);
bool isWorkdayCode(const QString& code);

QDateTime begin(const CountDownItem& item, const QDateTime& now);
QDateTime target(const CountDownItem& item, const QString& date, const QString& timePoint,
                 const QDateTime& now);
// The custom start while the record still waits for it (may lie in the past).
QDateTime pendingCustomStart(const CountDownItem& item);
// The recompute timer's interval: per second only when a per-second display
// or a start instant needs it.
int recomputeInterval(const CountDownItem& item);
// When the advance notice is due; invalid when there is none or the end does
// not move towards it (a manual countdown not started or paused).
QDateTime advanceNoticeAt(const CountDownItem& item, const QDateTime& target);

// Fills the prepared part of `instants` from the record and their begin and
// target.
void prepare(const CountDownItem& item, CountDownInstants* instants);

CountDownView view(const CountDownItem& item, const CountDownInstants& instants, const QDateTime& now,
                   int workdays, int nonWorkdays);
// The working-day range of a running countdown, as "yyyy/MM/dd".
QPair<QString, QString> workdayRange(const CountDownItem& item, const CountDownInstants& instants,
                                     const QDateTime& now);
// Monday to Friday count as working days, Saturday and Sunday not; an end
// before the start gives 0 working days.
WorkdayCounts weekendCounts(const QDate& start, const QDate& end);

} // namespace CountDownTime

#pragma once

#include "pomodoroitem.h"

#include <QDateTime>
#include <QString>
#include <QTime>

// When an automatic pomodoro starts, as a pure result of the record and
// "now"; the desktop window asks when it is created, edited or given a task.
struct PomodoroStart
{
    enum Kind {
        Manual, // started by hand only
        AtOnce, // the planned moment has passed: start now
        Wait // start when "now" reaches `at`
    };
    Kind kind = Manual;
    QDateTime at; // the planned moment; invalid for Manual
};

namespace PomodoroSchedule {

// Task lengths are taken within these bounds when timed and shown.
constexpr int kMinTaskMinutes = 1;
constexpr int kMaxTaskMinutes = 7 * 24 * 60;

// The record's cycleTime; 09:00:00 when it is not a valid "HH:mm:ss".
QTime cycleTime(const PomodoroItem& item);
// The cycle's start in the current period: today for a daily cycle, the
// cycle's weekday in this week (today or later), its day in this month (or
// next month once passed), its date in this year (or next year once passed).
// Days past the month's end fall on its last day. Unknown cycle types: now.
QDateTime nextCycleDateTime(const PomodoroItem& item, const QDateTime& now);
// The fixed start; now when fixedDateTime is not a valid moment.
QDateTime fixedStart(const PomodoroItem& item, const QDateTime& now);
// Manual for executionType 0 and unknown types; otherwise the planned moment,
// AtOnce when it lies before now.
PomodoroStart plannedStart(const PomodoroItem& item, const QDateTime& now);
// The start after a run of a cyclic pomodoro that began at `runStart`: the
// cycle's moment in the first period after the run's day, so a run on the
// scheduled day never starts again that day. AtOnce when that moment already
// lies before now (a run longer than a period). Manual for fixed-moment and
// manual pomodoros (one-shot or by hand) and for unknown cycle types.
PomodoroStart startAfterRun(const PomodoroItem& item, const QDateTime& runStart, const QDateTime& now);

// The task's length in minutes within kMinTaskMinutes ... kMaxTaskMinutes.
int taskMinutes(const PomodoroTask& task);
qint64 taskMilliseconds(const PomodoroTask& task);
// currentTaskIndex, or 0 when it lies outside the task list.
int currentTaskIndex(const PomodoroItem& item);
// "HH:mm:ss" with the full hours ("25:00:00" for 25 hours); negative spans show as 0.
QString durationText(qint64 seconds);

} // namespace PomodoroSchedule

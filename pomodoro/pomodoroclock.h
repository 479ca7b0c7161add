#pragma once

#include <QDateTime>

#include <functional>

// Where a pomodoro window reads the time: the wall clock for start and end
// moments and schedules, a monotonic millisecond count for the running task.
// Tests move both together instead of sleeping.
struct PomodoroClock
{
    std::function<QDateTime()> now;
    std::function<qint64()> monotonicMs;

    static PomodoroClock system();
};

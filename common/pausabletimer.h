#pragma once

#include <QElapsedTimer>

#include <functional>

// Measures running time with paused spans left out. A new timer is stopped.
class PausableTimer
{
public:
    // Monotonic milliseconds; injectable so tests can move time.
    using Clock = std::function<qint64()>;

    PausableTimer();
    explicit PausableTimer(Clock clock);

    void start();
    void pause();
    void resume();
    void stop();

    qint64 elapsed() const;
    bool isPaused() const { return m_paused; }
    bool isStopped() const { return m_stopped; }
    bool isRunning() const { return !m_paused && !m_stopped; }

private:
    qint64 now() const;

    Clock m_clock;
    QElapsedTimer m_elapsedTimer;
    qint64 m_runStart = 0;
    qint64 m_accumulated = 0;
    bool m_paused = false;
    bool m_stopped = true;
};

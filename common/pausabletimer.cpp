/*
 * Adds running time into m_accumulated at each pause or stop, and measures the current run from
 * m_runStart. It reads the injected clock when one is given, otherwise a QElapsedTimer started at
 * construction. For example, start at 0, pause at 100, resume at 250, and elapsed() at 300 gives
 * 100 + 50 = 150.
 */
#include "pausabletimer.h"

PausableTimer::PausableTimer()
{
    m_elapsedTimer.start();
}

PausableTimer::PausableTimer(Clock clock)
    : m_clock(std::move(clock))
{
    m_elapsedTimer.start();
}

qint64 PausableTimer::now() const
{
    return m_clock ? m_clock() : m_elapsedTimer.elapsed();
}

void PausableTimer::start()
{
    m_runStart = now();
    m_accumulated = 0;
    m_paused = false;
    m_stopped = false;
}

void PausableTimer::pause()
{
    if (m_paused || m_stopped)
        return;
    m_accumulated += now() - m_runStart;
    m_paused = true;
}

void PausableTimer::resume()
{
    if (!m_paused || m_stopped)
        return;
    m_runStart = now();
    m_paused = false;
}

void PausableTimer::stop()
{
    // A timer stopped while paused adds nothing more, since its span was counted at pause().
    if (!m_stopped && !m_paused)
        m_accumulated += now() - m_runStart;
    m_stopped = true;
    m_paused = false;
}

qint64 PausableTimer::elapsed() const
{
    if (m_stopped || m_paused)
        return m_accumulated;
    return m_accumulated + (now() - m_runStart);
}

/*
 * Waits for a deadline in precise single-shot steps of at most an hour; start arms the first step,
 * and each check rereads the clock and either re-arms for what is left or stops and emits timeout.
 */
#include "deadlinetimer.h"

#include <QTimer>

DeadlineTimer::DeadlineTimer(Clock clock, QObject* parent)
    : QObject(parent)
    , m_clock(std::move(clock))
    , m_step(new QTimer(this))
{
    m_step->setSingleShot(true);
    m_step->setTimerType(Qt::PreciseTimer);
    connect(m_step, &QTimer::timeout, this, &DeadlineTimer::check);
}

void DeadlineTimer::start(const QDateTime& at)
{
    m_deadline = at;
    if (!at.isValid()) {
        stop();
        return;
    }
    armNextStep(m_clock().msecsTo(at));
}

void DeadlineTimer::stop()
{
    m_step->stop();
    m_deadline = QDateTime();
}

bool DeadlineTimer::isActive() const
{
    return m_step->isActive();
}

int DeadlineTimer::stepInterval() const
{
    return m_step->interval();
}

void DeadlineTimer::check()
{
    if (!m_deadline.isValid())
        return;
    const qint64 remaining = m_clock().msecsTo(m_deadline);
    if (remaining > 0) {
        armNextStep(remaining);
        return;
    }
    // Stopping before the emit clears the deadline first, so a slot that calls start again from
    // timeout is not undone afterwards.
    stop();
    emit timeout();
}

void DeadlineTimer::armNextStep(qint64 remainingMs)
{
    // A deadline already past gives a 0 ms step, so check fires timeout as soon as the event loop
    // runs it.
    m_step->start(int(qBound<qint64>(0, remainingMs, kMaxStepMs)));
}

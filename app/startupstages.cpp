/*
 * Runs queued start-up steps one per event-loop turn, once the watched window has drawn its first
 * frame or the fallback timer fires. start() runs the steps at once or waits for onFirstFrame();
 * both set m_running, after which scheduleNext() and runNext() drain the list and emit finished().
 */
#include "startupstages.h"

#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTimer>

StartupStages::StartupStages(QObject* parent)
    : QObject(parent)
{ }

void StartupStages::watch(QQmlApplicationEngine* engine)
{
    connect(engine, &QQmlApplicationEngine::objectCreated, this, [this](QObject* object) {
        // Only the first window the engine creates is watched; later root objects are ignored.
        if (!m_window)
            watch(qobject_cast<QQuickWindow*>(object));
    });
}

void StartupStages::watch(QQuickWindow* window)
{
    if (!window)
        return;
    m_window = window;
    // Direct: the software renderer may draw before the event loop runs.
    connect(window, &QQuickWindow::frameSwapped, this, &StartupStages::onFirstFrame, Qt::DirectConnection);
}

void StartupStages::add(Step step)
{
    m_steps.push_back(std::move(step));
    if (m_running)
        scheduleNext();
}

void StartupStages::start(int fallbackMs)
{
    if (m_started)
        return;
    m_started = true;
    // A frame already seen, no window, or a hidden one leaves nothing to wait for.
    if (m_frameSeen || !m_window || !m_window->isVisible()) {
        m_running = true;
        scheduleNext();
        return;
    }
    QTimer::singleShot(fallbackMs, this, &StartupStages::onFirstFrame);
}

void StartupStages::onFirstFrame()
{
    m_frameSeen = true;
    if (m_window)
        disconnect(m_window, &QQuickWindow::frameSwapped, this, &StartupStages::onFirstFrame);
    // A frame before start() only sets m_frameSeen, which start() checks; whichever of frame and
    // fallback timer comes second finds m_running set and does nothing.
    if (!m_started || m_running)
        return;
    m_running = true;
    scheduleNext();
}

void StartupStages::scheduleNext()
{
    // m_scheduled keeps add() and runNext() from queuing two timers, so no step runs twice in one
    // turn.
    if (m_scheduled || m_steps.empty())
        return;
    m_scheduled = true;
    // A zero timer, not a posted event: input and paint events queued
    // meanwhile are handled before the next step.
    QTimer::singleShot(0, this, &StartupStages::runNext);
}

void StartupStages::runNext()
{
    m_scheduled = false;
    if (m_steps.empty())
        return;
    Step& step = m_steps.front();
    // A step that returns true stays at the front and is called again on the next turn.
    if (!step())
        m_steps.pop_front();
    if (m_steps.empty())
        emit finished();
    else
        scheduleNext();
}

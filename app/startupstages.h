#pragma once

#include <QObject>
#include <QPointer>

#include <functional>
#include <list>

class QQmlApplicationEngine;
class QQuickWindow;

// Start-up work that the main window need not wait for (tray, notice window,
// desktop windows): it runs after the window's first frame, one step per
// turn of the event loop, so the window shows at once and stays responsive
// while the rest is built.
class StartupStages : public QObject
{
    Q_OBJECT
public:
    // A step returns true while it has more to do; it is then called again
    // at the next turn.
    using Step = std::function<bool()>;

    explicit StartupStages(QObject* parent = nullptr);

    // Before the main QML file loads: notes the first frame of the window it
    // creates (offscreen, that frame may come during the load itself).
    void watch(QQmlApplicationEngine* engine);
    // The same for a window that already exists.
    void watch(QQuickWindow* window);

    void add(Step step);
    // Runs the steps in order once the watched window has drawn its first
    // frame, at once when it is hidden or none is watched. A window that
    // never draws (minimised, never exposed) holds them back for no more
    // than `fallbackMs`.
    void start(int fallbackMs = 1000);

    bool isFinished() const { return m_steps.empty(); }

signals:
    void finished();

private:
    void onFirstFrame();
    void scheduleNext();
    void runNext();

    QPointer<QQuickWindow> m_window;
    std::list<Step> m_steps;
    bool m_frameSeen = false;
    bool m_started = false;
    bool m_running = false;
    bool m_scheduled = false;
};

#include "pomodoroclock.h"

#include <QElapsedTimer>

PomodoroClock PomodoroClock::system()
{
    // One process-wide monotonic origin; only differences are used.
    static QElapsedTimer origin = [] {
        QElapsedTimer timer;
        timer.start();
        return timer;
    }();
    return { [] { return QDateTime::currentDateTime(); }, [] { return origin.elapsed(); } };
}

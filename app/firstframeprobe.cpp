#include "firstframeprobe.h"

#include <QCoreApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>

#include <cstdio>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_DUMP_STATS_AT(text)
#endif

void installFirstFrameProbe(QQmlApplicationEngine* engine)
{
    if (qEnvironmentVariableIsEmpty("COUNTDOWN_QUIT_AFTER_FIRST_FRAME"))
        return;
    QObject::connect(engine, &QQmlApplicationEngine::objectCreated, engine, [](QObject* object) {
        auto* window = qobject_cast<QQuickWindow*>(object);
        if (!window)
            return;
        QObject::connect(window, &QQuickWindow::frameSwapped, window, [] {
            static bool reported = false;
            if (reported)
                return;
            reported = true;
            // Under callgrind the counts up to here go to their own file
            // (".1"); a no-op otherwise.
            CALLGRIND_DUMP_STATS_AT("first-frame");
            std::fputs("first-frame\n", stdout);
            std::fflush(stdout);
            // Offscreen, with desktop windows to build, the first frame comes
            // before the event loop runs, where exit() would be lost: the
            // queued quit waits for the loop.
            QMetaObject::invokeMethod(QCoreApplication::instance(), "quit", Qt::QueuedConnection);
        }, Qt::DirectConnection);
    });
}

#pragma once

// The real main window for the tests that drive it.
#include "engine.h"

#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTest>

namespace QuickTestHelpers {

// Publishes `engine` (its clocks and sound players set already) on `qml`,
// loads main.qml, waits for it to show and builds what comes after the first
// frame. A failure is recorded; check QTest::currentTestFailed() after it.
inline void showMainWindow(Engine* engine, QQmlApplicationEngine* qml, QQuickWindow** window)
{
    engine->init(qml);
    qml->load(QUrl(QStringLiteral("qrc:/qml/main.qml")));
    QCOMPARE(qml->rootObjects().size(), 1);
    *window = qobject_cast<QQuickWindow*>(qml->rootObjects().first());
    QVERIFY(*window);
    engine->createWindows(qml);
    QVERIFY(QTest::qWaitForWindowExposed(*window));
}

} // namespace QuickTestHelpers

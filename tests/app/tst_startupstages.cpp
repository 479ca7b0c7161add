// Start-up work after the main window's first frame: in order, one step per
// turn of the event loop, held back by a visible window until it has drawn
// and never by a hidden one.
#include "startupstages.h"

#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

class TestStartupStages : public QObject
{
    Q_OBJECT

private slots:
    void stepsInOrderOnePerTurn();
    void visibleWindowDrawsFirst();
    void hiddenWindowHoldsNothingBack();
    void frameBeforeStartCounts();
};

void TestStartupStages::stepsInOrderOnePerTurn()
{
    StartupStages stages;
    QStringList log;
    int rounds = 0;
    // Each step posts an event; it is handled before the next step runs.
    const auto post = [&log](const QString& text) {
        QMetaObject::invokeMethod(
            qApp, [&log, text] { log << text; }, Qt::QueuedConnection);
    };
    stages.add([&] {
        log << "tray";
        post("after tray");
        return false;
    });
    stages.add([&] {
        log << QStringLiteral("windows %1").arg(++rounds);
        post(QStringLiteral("after windows %1").arg(rounds));
        return rounds < 3;
    });
    QSignalSpy finished(&stages, &StartupStages::finished);
    stages.start();
    QVERIFY(log.isEmpty()); // nothing before the event loop runs
    QVERIFY(finished.wait());
    QCoreApplication::processEvents();
    QCOMPARE(log,
        (QStringList { "tray", "after tray", "windows 1", "after windows 1", "windows 2", "after windows 2",
            "windows 3", "after windows 3" }));
    QVERIFY(stages.isFinished());
    QCOMPARE(finished.size(), 1);
}

void TestStartupStages::visibleWindowDrawsFirst()
{
    QQuickWindow window;
    window.resize(200, 100);
    QStringList log;
    connect(
        &window, &QQuickWindow::frameSwapped, this,
        [&log] {
            if (!log.contains("frame"))
                log << "frame";
        },
        Qt::DirectConnection);
    StartupStages stages;
    stages.watch(&window);
    stages.add([&log] {
        log << "step";
        return false;
    });
    window.show();
    QSignalSpy finished(&stages, &StartupStages::finished);
    // Far beyond the wait for a frame: the frame, not the fallback, lets it go.
    stages.start(60000);
    QVERIFY(finished.wait(30000));
    QCOMPARE(log, (QStringList { "frame", "step" }));
}

void TestStartupStages::hiddenWindowHoldsNothingBack()
{
    QQuickWindow window; // never shown, never drawn
    StartupStages stages;
    stages.watch(&window);
    bool ran = false;
    stages.add([&ran] {
        ran = true;
        return false;
    });
    QSignalSpy finished(&stages, &StartupStages::finished);
    stages.start(60000);
    QVERIFY(finished.wait());
    QVERIFY(ran);
}

void TestStartupStages::frameBeforeStartCounts()
{
    // Offscreen the first frame may come while the main file loads, before
    // the steps are even added.
    QQuickWindow window;
    window.resize(200, 100);
    StartupStages stages;
    stages.watch(&window);
    QSignalSpy frames(&window, &QQuickWindow::frameSwapped);
    window.show();
    QVERIFY(frames.wait(30000));
    bool ran = false;
    stages.add([&ran] {
        ran = true;
        return false;
    });
    QSignalSpy finished(&stages, &StartupStages::finished);
    stages.start(60000);
    QVERIFY(finished.wait());
    QVERIFY(ran);
}

QTEST_MAIN(TestStartupStages)
#include "tst_startupstages.moc"

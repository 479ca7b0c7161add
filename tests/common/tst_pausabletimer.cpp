/*
 * Tests PausableTimer with a clock passed in as a function, so elapsed time moves only when the
 * test moves it. Each elapsed row replays its steps and then checks elapsed(), isPaused() and
 * isStopped(). The other two tests check a default-built timer and that the default clock
 * advances.
 */
#include "pausabletimer.h"

#include <QTest>

// Steps: "s" start, "p" pause, "r" resume, "x" stop, "+N" advance the clock.
class TestPausableTimer : public QObject
{
    Q_OBJECT

private slots:
    void elapsed_data();
    void elapsed();
    void newTimerIsStopped();
    void realClockAdvances();
};

void TestPausableTimer::elapsed_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<qint64>("expected");
    QTest::addColumn<bool>("paused");
    QTest::addColumn<bool>("stopped");

    QTest::newRow("running") << QStringList{"s", "+1500"} << qint64(1500) << false << false;
    QTest::newRow("pause excludes time")
        << QStringList{"s", "+1000", "p", "+5000", "r", "+500"} << qint64(1500) << false << false;
    QTest::newRow("paused holds") << QStringList{"s", "+700", "p", "+9000"} << qint64(700) << true << false;
    QTest::newRow("double pause") << QStringList{"s", "+100", "p", "+50", "p", "+50", "r", "+100"}
                                  << qint64(200) << false << false;
    QTest::newRow("resume while running is a no-op")
        << QStringList{"s", "+100", "r", "+100"} << qint64(200) << false << false;
    QTest::newRow("stop freezes") << QStringList{"s", "+300", "x", "+1000"} << qint64(300) << false << true;
    QTest::newRow("resume after stop ignored")
        << QStringList{"s", "+300", "p", "x", "r", "+1000"} << qint64(300) << false << true;
    QTest::newRow("restart zeroes") << QStringList{"s", "+300", "p", "s", "+20"} << qint64(20) << false << false;
}

void TestPausableTimer::elapsed()
{
    QFETCH(QStringList, steps);
    QFETCH(qint64, expected);
    QFETCH(bool, paused);
    QFETCH(bool, stopped);

    // The clock moves only on "+N" steps, so the expected value is the sum of the running
    // intervals. In "pause excludes time", 1000 before the pause plus 500 after resume gives 1500;
    // the 5000 while paused is not counted.
    qint64 now = 1000000;
    // The lambda captures now by reference, so each later change to now is seen by the timer.
    PausableTimer timer([&now] { return now; });
    for (const QString& step : steps) {
        if (step == "s") timer.start();
        else if (step == "p") timer.pause();
        else if (step == "r") timer.resume();
        else if (step == "x") timer.stop();
        else now += step.mid(1).toLongLong();
    }
    QCOMPARE(timer.elapsed(), expected);
    QCOMPARE(timer.isPaused(), paused);
    QCOMPARE(timer.isStopped(), stopped);
}

void TestPausableTimer::newTimerIsStopped()
{
    PausableTimer timer;
    QVERIFY(timer.isStopped());
    QVERIFY(!timer.isPaused());
    QCOMPARE(timer.elapsed(), qint64(0));
}

void TestPausableTimer::realClockAdvances()
{
    PausableTimer timer;
    timer.start();
    // QTRY_VERIFY keeps checking on the real clock until elapsed() is positive or the default
    // timeout runs out.
    QTRY_VERIFY(timer.elapsed() > 0);
}

QTEST_GUILESS_MAIN(TestPausableTimer)
#include "tst_pausabletimer.moc"

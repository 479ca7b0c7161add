/*
 * Checks where SimpleToolTip shows itself relative to a requested point and how its single-shot
 * hide timer behaves. screens describes a 1920 x 1080 primary screen whose work area ends at y
 * 1040, plus a 1280 x 1024 screen to its right. init installs that source before each test and
 * cleanup clears it afterwards. placement derives each expected position from the tooltip's actual
 * size, so the result does not depend on font metrics.
 */
#include "screenareas.h"
#include "simpletooltip.h"

#include <QTest>
#include <QTimer>

class TestSimpleToolTip : public QObject
{
    Q_OBJECT

private slots:
    void init() { ScreenAreas::setSource(screens); }
    void cleanup() { ScreenAreas::setSource({}); }
    void placement_data();
    void placement();
    void repeatedRequestRestartsHideTimer();
    void hidesWhenTimerFires();

private:
    static QVector<ScreenArea> screens()
    {
        // The second screen has no reserved area, so its available rectangle equals its full
        // rectangle.
        return {{QRect(0, 0, 1920, 1080), QRect(0, 0, 1920, 1040)},
                {QRect(1920, 0, 1280, 1024), QRect(1920, 0, 1280, 1024)}};
    }
};

void TestSimpleToolTip::placement_data()
{
    // Each row gives the expected position as a function of the size w × h.
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<QString>("rule");
    QTest::newRow("centred below") << QPoint(500, 500) << QStringLiteral("below");
    QTest::newRow("right edge stays 5 px inside") << QPoint(1915, 500) << QStringLiteral("right");
    QTest::newRow("left edge stays 5 px inside") << QPoint(2, 500) << QStringLiteral("left");
    QTest::newRow("near the bottom goes above") << QPoint(500, 1070) << QStringLiteral("above");
    QTest::newRow("second screen keeps it there") << QPoint(3195, 500) << QStringLiteral("second right");
}

void TestSimpleToolTip::placement()
{
    QFETCH(QPoint, point);
    QFETCH(QString, rule);
    SimpleToolTip tip;
    tip.setText(QStringLiteral("切换到正计时"));
    tip.showAt(point);
    QVERIFY(tip.isVisible());
    const int w = tip.width();
    const int h = tip.height();
    QVERIFY(w > 40 && h > 20);
    // By default the tip is centred on the point and sits 25 px below it; for example, at (500,
    // 500) with w = 100 it lands at (450, 525). 1919 and 3199 are the right edges of the two
    // screens. At y 1070, the 25 px offset would pass the work area's bottom at 1040, so the tip
    // goes h + 5 above the point instead.
    QPoint expected(point.x() - w / 2, point.y() + 25);
    if (rule == QLatin1String("right"))
        expected.setX(1919 - w - 5);
    else if (rule == QLatin1String("left"))
        expected.setX(5);
    else if (rule == QLatin1String("above"))
        expected.setY(point.y() - h - 5);
    else if (rule == QLatin1String("second right"))
        expected.setX(3199 - w - 5);
    QCOMPARE(tip.pos(), expected);
}

void TestSimpleToolTip::repeatedRequestRestartsHideTimer()
{
    SimpleToolTip tip;
    tip.showAt(QPoint(500, 500));
    // The hide timer fires once, 3000 ms after showAt.
    QCOMPARE(tip.hideTimer()->interval(), 3000);
    QVERIFY(tip.hideTimer()->isSingleShot());
    // Well past the slack of a coarse 3 s timer.
    QTest::qWait(600);
    // After the 600 ms wait, about 2400 ms remain. A second showAt restarts the timer, so the
    // remaining time must grow again.
    const int before = tip.hideTimer()->remainingTime();
    tip.showAt(QPoint(500, 500));
    QVERIFY(tip.hideTimer()->remainingTime() > before);
}

void TestSimpleToolTip::hidesWhenTimerFires()
{
    SimpleToolTip tip;
    tip.showAt(QPoint(500, 500));
    // onHideTimer is called by name through the meta-object, which stands in for the timer firing
    // without waiting 3 s. The tip must then be hidden, with its timer stopped.
    QVERIFY(QMetaObject::invokeMethod(&tip, "onHideTimer"));
    QVERIFY(!tip.isVisible());
    QVERIFY(!tip.hideTimer()->isActive());
}

QTEST_MAIN(TestSimpleToolTip)
#include "tst_simpletooltip.moc"

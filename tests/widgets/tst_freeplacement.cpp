// Where new desktop windows open: five new windows side by side without
// overlap, on one screen and on the second of two, and a cascade once the
// screen is full.
#include "fakedesktop.h"
#include "freeplacement.h"

#include <QTest>

#include <memory>
#include <vector>

// init points ScreenAreas at the two-screen source before every test, and cleanup clears it again
// so no later test sees those screens.
class TestFreePlacement : public QObject
{
    Q_OBJECT

private slots:
    void init() { ScreenAreas::setSource(twoScreens); }
    void cleanup() { ScreenAreas::setSource({}); }
    void fiveNewWindowsDoNotOverlap_data();
    void fiveNewWindowsDoNotOverlap();
    void fullAreaCascades();
    void keepsClearOfTheMainWindow();
    void mayGoUnderTheMainWindowWhenNothingElseIsFree();
};

// screen is an index into ScreenAreas::all(), so 1 selects the second screen. An invalid QRect()
// in existing means no window is placed beforehand.
void TestFreePlacement::fiveNewWindowsDoNotOverlap_data()
{
    QTest::addColumn<int>("screen");
    QTest::addColumn<QRect>("existing"); // a window the user already placed
    QTest::newRow("one screen") << 0 << QRect();
    QTest::newRow("one screen, beside a placed window") << 0 << QRect(1500, 16, 400, 300);
    QTest::newRow("second of two screens") << 1 << QRect();
    QTest::newRow("second screen, a window on the first") << 1 << QRect(1600, 16, 300, 180);
}

// Every frame placed so far goes into taken, including the pre-placed one. Each new window must
// stay inside the screen's available area and must miss all earlier frames, so the five windows
// end up pairwise disjoint.
void TestFreePlacement::fiveNewWindowsDoNotOverlap()
{
    QFETCH(int, screen);
    QFETCH(QRect, existing);
    const QRect area = ScreenAreas::all().at(screen).available;
    FakeAttachment attachment;
    std::vector<std::unique_ptr<FakeDesktopWin>> windows;
    QVector<QRect> taken;
    if (existing.isValid()) {
        windows.emplace_back(new FakeDesktopWin(QStringLiteral("placed")));
        windows.back()->setDesktopAttachment(&attachment);
        windows.back()->setGeometry(existing);
        windows.back()->show();
        // The frame geometry is recorded rather than the client geometry, because the overlap
        // checks below compare frames.
        taken << windows.back()->frameGeometry();
    }
    for (int i = 0; i < 5; ++i) {
        windows.emplace_back(new FakeDesktopWin(QStringLiteral("new-%1").arg(i)));
        FakeDesktopWin* win = windows.back().get();
        win->setDesktopAttachment(&attachment);
        win->show();
        // placeAsNew returns the position it chose. The next two checks require that the window
        // actually moved there and that this same position is the last one saved.
        const QPoint pos = win->placeAsNew(area);
        QCOMPARE(win->pos(), pos);
        QCOMPARE(win->savedPositions.last(), pos);
        const QRect frame = win->frameGeometry();
        QVERIFY2(area.contains(frame), qPrintable(QStringLiteral("window %1 off its screen").arg(i)));
        // Comparing against every earlier frame, not only the previous one, is what rules out any
        // overlap among the five.
        for (const QRect& other : qAsConst(taken))
            QVERIFY2(
                !frame.intersects(other), qPrintable(QStringLiteral("window %1 overlaps another").arg(i)));
        taken << frame;
    }
    // An existing window keeps its place.
    if (existing.isValid())
        QCOMPARE(windows.front()->geometry(), existing);
}

// The first occupied rectangle covers the whole 800 x 180 area, so find has no free spot and must
// fall back to a cascade. Each result must stay inside the area and differ from all earlier
// results. Each result is added to occupied, so the next call sees it.
void TestFreePlacement::fullAreaCascades()
{
    const QRect area(0, 0, 800, 600);
    const QSize size(300, 180);
    QVector<QRect> occupied { area }; // one window covering everything
    QVector<QPoint> places;
    for (int i = 0; i < 4; ++i) {
        const QPoint place = FreePlacement::find(area, size, occupied);
        QVERIFY(area.contains(QRect(place, size)));
        QVERIFY2(!places.contains(place), "a cascade step lands on the one before");
        places << place;
        occupied << QRect(place, size);
    }
}

// The main window is not a desktop window, but a new window placed under it
// is hidden from the user who just created it.
void TestFreePlacement::keepsClearOfTheMainWindow()
{
    // The main window is anchored to the top-right corner of screen 0's available area. For
    // example, if area.right() is 1919, it spans x 1019 to 1918 and is 700 high from area.top().
    const QRect area = ScreenAreas::all().at(0).available;
    QWidget mainWindow;
    mainWindow.setGeometry(QRect(area.right() - 900, area.top(), 900, 700));
    mainWindow.show();
    FakeAttachment attachment;
    std::vector<std::unique_ptr<FakeDesktopWin>> windows;
    for (int i = 0; i < 3; ++i) {
        windows.emplace_back(new FakeDesktopWin(QStringLiteral("new-%1").arg(i)));
        windows.back()->setDesktopAttachment(&attachment);
        windows.back()->show();
        windows.back()->placeAsNew(area);
        const QRect frame = windows.back()->frameGeometry();
        QVERIFY2(area.contains(frame), "off its screen");
        // The main window's frameGeometry is used, so its frame decoration also counts as space to
        // keep clear.
        QVERIFY2(!frame.intersects(mainWindow.frameGeometry()),
            qPrintable(QStringLiteral("window %1 under the main window").arg(i)));
    }
}

// The fourth argument to find is a list of areas to keep clear of. Here it is the whole area, so
// nothing can satisfy it. The test requires that find then ignores that wish but still never
// covers the occupied desktop window.
void TestFreePlacement::mayGoUnderTheMainWindowWhenNothingElseIsFree()
{
    const QRect area(0, 0, 800, 600);
    const QSize size(300, 180);
    const QVector<QRect> occupied { QRect(400, 16, 300, 180) };
    const QPoint place = FreePlacement::find(area, size, occupied, { area });
    const QRect frame(place, size);
    QVERIFY(area.contains(frame));
    QVERIFY2(!frame.intersects(occupied.first()), "covers a desktop window to keep clear of the main window");
}

QTEST_MAIN(TestFreePlacement)
#include "tst_freeplacement.moc"

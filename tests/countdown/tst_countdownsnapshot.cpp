// Pictures of the countdown window in each state, full screen, its menu and
// the calculation question. Set COUNTDOWN_SNAPSHOT_DIR to keep them.
#include "calculationchoice.h"
#include "countdowncard.h"
#include "customwidgetdialog.h"
#include "widgetsnapshot.h"
#include "windowfixture.h"

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QTest>

using namespace windows;

// Renders countdown windows, their menu and their dialogs into PNG pictures, with no pixel
// comparison. Each slot loads records into a Fixture, builds and shows a window, and waits until
// it is exposed. save() then lays the widget's image over a flat desktop colour and writes it into
// m_dir. initTestCase must run first so that m_dir exists. Data rows carry a CountDownItem and a
// clock time, which is why the record type is declared as a metatype for QTest columns.
Q_DECLARE_METATYPE(CountDownItem)

class TestCountDownSnapshot : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void states_data();
    void states();
    void fullScreen_data();
    void fullScreen();
    void operationMenu();
    void calculationChoice();
    void deleteQuestion();
    void longTitle();
    void newWindowsPlaced();

private:
    // Over a plain desktop colour, as the translucent window is seen.
    bool save(QWidget* widget, const QString& name) const;

    // Used only when COUNTDOWN_SNAPSHOT_DIR is unset; QTemporaryDir removes itself with the test
    // object, so pictures here last only for the run.
    QTemporaryDir m_temp;
    QString m_dir;
};

void TestCountDownSnapshot::initTestCase()
{
    const QByteArray dir = qgetenv("COUNTDOWN_SNAPSHOT_DIR");
    // An unset or empty variable falls back to the temporary directory.
    m_dir = dir.isEmpty() ? m_temp.path() : QString::fromLocal8Bit(dir);
    QVERIFY(QDir().mkpath(m_dir));
    // Set before any window is built, so every picture is laid out with this one application-wide
    // font.
    QApplication::setFont(QFont(QStringLiteral("WenQuanYi Micro Hei"), 10));
}

// Returns false if rendering gives a null image or the file cannot be written; callers wrap it in
// QVERIFY, so either case fails the slot.
bool TestCountDownSnapshot::save(QWidget* widget, const QString& name) const
{
    // Nested layouts settle through posted layout requests.
    QTest::qWait(50);
    const QImage window = WidgetSnapshot::render(widget);
    if (window.isNull())
        return false;
    // Same pixel size as the rendered window, so the window covers the whole picture.
    QImage picture(window.size(), QImage::Format_ARGB32);
    // Drawn in logical pixels: at scale 2 the window image is twice as dense.
    picture.setDevicePixelRatio(window.devicePixelRatio());
    // Filled before drawing, so the window's translucent parts show this colour, as
    // newWindowsPlaced does for its desktop.
    picture.fill(QColor(QStringLiteral("#3b6e8f")));
    QPainter painter(&picture);
    painter.drawImage(0, 0, window);
    painter.end();
    // For example, the name "countdown-paused" is written to m_dir/countdown-paused.png.
    return picture.save(m_dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}

void TestCountDownSnapshot::states_data()
{
    QTest::addColumn<CountDownItem>("item");
    QTest::addColumn<QDateTime>("now");

    // states() puts each row tag into the file name, so the tags here are also picture names.
    CountDownItem notStarted = manualHour("u");
    notStarted.name = QStringLiteral("番茄冲刺");
    notStarted.displayModes = QStringList{"0", "4"};
    QTest::newRow("not-started") << notStarted << monday();

    // A copy of notStarted, so only the start and pause fields differ: started at 09:30 and paused
    // at 09:50.
    CountDownItem paused = notStarted;
    paused.isStarted = true;
    paused.startDateTime = QStringLiteral("2025/01/06 09:30:00");
    paused.isPaused = true;
    paused.pauseDateTime = QStringLiteral("2025/01/06 09:50:00");
    QTest::newRow("paused") << paused << monday();

    // A custom start (startTimeType 1) with no start time recorded yet.
    CountDownItem waiting = record("u", {"0", "4", "6"});
    waiting.name = QStringLiteral("年终述职");
    waiting.startTimeType = 1;
    waiting.customStartDate = QStringLiteral("2025/01/07 11:00:00");
    waiting.isStarted = false;
    waiting.startDateTime.clear();
    QTest::newRow("waiting") << waiting << monday();

    CountDownItem all = record("u", {"0", "1", "2", "3", "4", "5", "6"});
    all.name = QStringLiteral("春节");
    all.date = QStringLiteral("2025/01/29");
    all.timePoint = QStringLiteral("00:00:00");
    all.useWeekendCalculation = true;
    all.fontColor = QStringLiteral("#ffd866");
    QTest::newRow("running-all-units") << all << monday();

    // A plain record, shown with the clock moved to a fixed later time instead of monday().
    CountDownItem ended = record("u", {"0", "4"});
    QTest::newRow("ended") << ended << at("2025/01/09 08:00:00");

    CountDownItem up = record("u", {"0", "4", "5"});
    up.name = QStringLiteral("戒烟");
    up.timerType = 1;
    up.backgroundColor = QStringLiteral("#1d6b3a");
    QTest::newRow("count-up") << up << monday();
}

void TestCountDownSnapshot::states()
{
    QFETCH(CountDownItem, item);
    QFETCH(QDateTime, now);
    Fixture fixture;
    fixture.now = now;
    CountDownManager* store = fixture.load({item});
    store->setTimerType(item.uuid, item.timerType);
    auto win = fixture.build(item.uuid);
    win->show();
    QVERIFY(QTest::qWaitForWindowExposed(win.get()));
    // For example, the "not-started" row is saved as countdown-not-started.png.
    QVERIFY(save(win.get(), QStringLiteral("countdown-") + QTest::currentDataTag()));
}

void TestCountDownSnapshot::fullScreen_data()
{
    QTest::addColumn<QStringList>("modes");
    QTest::newRow("one-card") << QStringList{"4"};
    // Sized for the offscreen platform's 800 × 600 screen.
    QTest::newRow("five-cards") << QStringList{"0", "1", "2", "3", "4"};
}

void TestCountDownSnapshot::fullScreen()
{
    QFETCH(QStringList, modes);
    Fixture fixture;
    CountDownItem item = record("u", modes);
    item.name = QStringLiteral("毕业答辩");
    item.useWeekendCalculation = true;
    fixture.load({item});
    auto win = fixture.build("u");
    win->show();
    QVERIFY(QTest::qWaitForWindowExposed(win.get()));
    // Switched only after the window is exposed, so the picture shows the full-screen layout.
    win->toggleFullScreen();
    QVERIFY(save(win.get(), QStringLiteral("countdown-fullscreen-") + QTest::currentDataTag()));
}

void TestCountDownSnapshot::operationMenu()
{
    Fixture fixture;
    fixture.load({record("u")});
    auto win = fixture.build("u");
    win->move(600, 200);
    win->show();
    QVERIFY(QTest::qWaitForWindowExposed(win.get()));
    win->showOperationMenu();
    QVERIFY(QTest::qWaitForWindowExposed(win->operationMenu()));
    QVERIFY(save(win->operationMenu(), QStringLiteral("countdown-operation-menu")));
}

void TestCountDownSnapshot::calculationChoice()
{
    // Asked with no parent; the unique_ptr deletes the dialog when the slot returns, including an
    // early return from a failed QVERIFY.
    CustomWidgetDialog* question = CalculationChoice::ask(nullptr, {});
    const std::unique_ptr<CustomWidgetDialog> owner(question);
    QVERIFY(QTest::qWaitForWindowExposed(question));
    QVERIFY(save(question, QStringLiteral("countdown-calculation-choice")));
}

void TestCountDownSnapshot::deleteQuestion()
{
    Fixture fixture;
    CountDownItem item = record("u");
    item.name = QStringLiteral("🎂 生日");
    item.winIndex = 1; // stays on top: the question comes above it
    fixture.load({ item });
    auto win = fixture.build("u");
    win->show();
    QVERIFY(QTest::qWaitForWindowExposed(win.get()));
    win->askToDelete();
    // Found by its object name among the window's children, after askToDelete() has run.
    auto* question = win->findChild<CustomWidgetDialog*>(QStringLiteral("questionDialog"));
    QVERIFY(question);
    QVERIFY(QTest::qWaitForWindowExposed(question));
    QVERIFY(save(question, QStringLiteral("countdown-delete-question")));
}

void TestCountDownSnapshot::longTitle()
{
    Fixture fixture;
    CountDownItem item = record("u");
    // repeated(3) triples an already long title containing an emoji.
    item.name = QStringLiteral("项目交付：第三季度版本发布会及客户验收，所有模块的回归测试必须在此之前完成🎯").repeated(3);
    fixture.load({item});
    auto win = fixture.build("u");
    win->show();
    QVERIFY(QTest::qWaitForWindowExposed(win.get()));
    QVERIFY(save(win.get(), QStringLiteral("countdown-long-title")));
}

void TestCountDownSnapshot::newWindowsPlaced()
{
    // Three new windows on the screen, as a user sees them after adding
    // three countdowns, drawn over the desktop colour at their places.
    Fixture fixture;
    fixture.load({record("a"), record("b"), record("c")});
    // A desktop of 1600 x 900: the offscreen screen has room for two only.
    const QRect area(0, 0, 1600, 900);
    // The vector owns all three windows until the slot ends, so all of them can be drawn together
    // afterwards.
    std::vector<std::unique_ptr<WidgetWin>> windows;
    for (const char* uuid : {"a", "b", "c"}) {
        windows.push_back(fixture.build(QString::fromLatin1(uuid)));
        windows.back()->setTitle(QStringLiteral("新的倒计时 ") + QString::fromLatin1(uuid).toUpper());
        windows.back()->show();
        QVERIFY(QTest::qWaitForWindowExposed(windows.back().get()));
        // Each window is placed only after it is exposed, in the order a, b, c.
        windows.back()->placeAsNew(area);
    }
    QTest::qWait(50);
    const qreal dpr = windows.front()->devicePixelRatioF();
    // The image has the physical size: at dpr 2 a 1600 x 900 area becomes 3200 x 1800 pixels,
    // drawn in logical units.
    QImage desktop((area.size() * dpr), QImage::Format_ARGB32);
    desktop.setDevicePixelRatio(dpr);
    desktop.fill(QColor(QStringLiteral("#3b6e8f")));
    QPainter painter(&desktop);
    for (const auto& win : windows)
        painter.drawImage(win->pos() - area.topLeft(), WidgetSnapshot::render(win.get()));
    painter.end();
    QVERIFY(desktop.save(m_dir + QStringLiteral("/countdown-new-windows-placed.png")));
}

// A hand-written main, so that attributes can be set around the QApplication's construction.
int main(int argc, char** argv)
{
    // As the program does: icons are drawn at the screen's density (sharp
    // at scale 2), not enlarged from their 1x pixmaps.
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
    QApplication app(argc, argv);
    // Fonts are sized as on a 96 DPI screen, so point sizes give the same pixel sizes whatever the
    // host reports.
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestCountDownSnapshot test;
    // Lets QFINDTESTDATA resolve paths from this source file's directory.
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_countdownsnapshot.moc"

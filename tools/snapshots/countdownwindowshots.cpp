// Pictures of the countdown desktop window in each state, full screen, with
// its menu, its questions, a long title and new windows placed side by side.
// The window sees a fixed Monday.
#include "session.h"

#include "calculationchoice.h"
#include "customwidgetdialog.h"
#include "widgetsnapshot.h"
#include "windowfixture.h"

#include <QLabel>
#include <QPainter>
#include <QQuickWindow>

using namespace windows;

namespace {

// The records, their store and a window over them, gone at Session::reset().
class CountdownWindowHolder : public QObject
{
public:
    Fixture fixture;
    std::unique_ptr<WidgetWin> win;
    // The window is released before the fixture it was built from.
    ~CountdownWindowHolder() override { win.reset(); }
};

// Each call makes a new holder and hands it to the session, so its fixture and window stay alive
// after this returns. Now defaults to monday().
WidgetWin* showWindow(Session& s, const CountDownItem& item, const QDateTime& now = monday())
{
    auto* holder = new CountdownWindowHolder;
    s.keep(holder);
    holder->fixture.now = now;
    CountDownManager* store = holder->fixture.load({ item });
    // The item's timer type is also set on the store after loading, before the window is built.
    store->setTimerType(item.uuid, item.timerType);
    holder->win = holder->fixture.build(item.uuid);
    holder->win->show();
    // The short wait lets the window lay itself out before the picture.
    Session::settle(150);
    return holder->win.get();
}

CountDownItem notStarted()
{
    CountDownItem item = manualHour("u");
    item.name = QStringLiteral("番茄冲刺");
    item.displayModes = QStringList { "0", "4" };
    return item;
}

// The item comes from a factory that is called when the shot runs, so every run builds a fresh
// record. The third field is left null.
Shot state(
    const char* name, const char* description, std::function<CountDownItem()> item, QDateTime now = monday())
{
    return { name, description, nullptr,
        [item, now](Session& s) -> QWidget* { return showWindow(s, item(), now); } };
}

Shot fullScreen(const char* name, const char* description, const QStringList& modes)
{
    Shot shot { name, description, nullptr, [modes](Session& s) -> QWidget* {
                   CountDownItem item = record("u", modes);
                   item.name = QStringLiteral("毕业答辩");
                   item.useWeekendCalculation = true;
                   WidgetWin* win = showWindow(s, item);
                   // Full screen is switched on after the first show, and the wait lets the new
                   // geometry settle.
                   win->toggleFullScreen();
                   Session::settle(150);
                   return win;
               } };
    // The offscreen screen is 800 x 600 device pixels, only 400 x 300 at
    // scale 2: too small a desktop for a full-screen picture to mean anything.
    shot.scale1Only = true;
    return shot;
}

// Three new windows placed as the window manager places them, drawn over the
// desktop colour at their places (the offscreen screen has room for two).
QWidget* newWindowsPlaced(Session& s)
{
    // The area is larger than the offscreen screen, and placeAsNew gets it as the desktop to place
    // each window in.
    const QRect area(0, 0, 1600, 900);
    QVector<WidgetWin*> windows;
    for (const char* uuid : { "a", "b", "c" }) {
        CountDownItem item = record(QString::fromLatin1(uuid));
        item.name = QStringLiteral("新的倒计时 ") + QString::fromLatin1(uuid).toUpper();
        WidgetWin* win = showWindow(s, item);
        win->placeAsNew(area);
        windows << win;
    }
    Session::settle(150);
    // The desktop uses the first window's device pixel ratio. At ratio 2 the pixmap is 3200 x 1800
    // pixels, which is 1600 x 900 in logical units, so window renders line up.
    const qreal dpr = windows.first()->devicePixelRatioF();
    QPixmap desktop(area.size() * dpr);
    desktop.setDevicePixelRatio(dpr);
    desktop.fill(QColor(QStringLiteral("#3b6e8f")));
    QPainter painter(&desktop);
    for (WidgetWin* win : qAsConst(windows))
        painter.drawImage(win->pos() - area.topLeft(), WidgetSnapshot::render(win));
    painter.end();
    // The composed desktop is shown in a label kept by the session, so it is pictured like any
    // other widget.
    auto* picture = new QLabel;
    s.keep(picture);
    picture->setPixmap(desktop);
    picture->resize(area.size());
    picture->show();
    Session::settle(150);
    return picture;
}

} // namespace

std::vector<Shot> countdownWindowShots()
{
    return {
        state("countdown-not-started", "the countdown window started by hand, before its start", notStarted),
        state("countdown-paused", "the countdown window paused",
            [] {
                CountDownItem item = notStarted();
                item.isStarted = true;
                // Started at 09:30 and paused at 09:50 on 2025/01/06, the Monday of the fixed
                // clock.
                item.startDateTime = QStringLiteral("2025/01/06 09:30:00");
                item.isPaused = true;
                item.pauseDateTime = QStringLiteral("2025/01/06 09:50:00");
                return item;
            }),
        state("countdown-waiting", "the countdown window waiting for its custom start",
            [] {
                CountDownItem item = record("u", { "0", "4", "6" });
                item.name = QStringLiteral("年终述职");
                item.startTimeType = 1;
                // The start type is set to 1 with a start of 2025/01/07 11:00. No start time is
                // recorded, so the window is still waiting.
                item.customStartDate = QStringLiteral("2025/01/07 11:00:00");
                item.isStarted = false;
                item.startDateTime.clear();
                return item;
            }),
        state("countdown-running-all-units", "the countdown window with all seven units",
            [] {
                CountDownItem item = record("u", { "0", "1", "2", "3", "4", "5", "6" });
                item.name = QStringLiteral("春节");
                item.date = QStringLiteral("2025/01/29");
                item.timePoint = QStringLiteral("00:00:00");
                item.useWeekendCalculation = true;
                item.fontColor = QStringLiteral("#ffd866");
                return item;
            }),
        state(
            "countdown-ended", "the countdown window after its end",
            [] {
                return record("u", { "0", "4" });
            },
            at(QStringLiteral("2025/01/09 08:00:00"))),
        state("countdown-count-up", "the countdown window counting up",
            [] {
                CountDownItem item = record("u", { "0", "4", "5" });
                item.name = QStringLiteral("戒烟");
                item.timerType = 1;
                item.backgroundColor = QStringLiteral("#1d6b3a");
                return item;
            }),
        fullScreen(
            "countdown-fullscreen-one-card", "the countdown window full screen with one card", { "4" }),
        fullScreen("countdown-fullscreen-five-cards", "the countdown window full screen with five cards",
            { "0", "1", "2", "3", "4" }),
        { "countdown-operation-menu", "the countdown window's operation menu", nullptr,
            [](Session& s) -> QWidget* {
                WidgetWin* win = showWindow(s, record("u"));
                win->move(600, 200);
                win->showOperationMenu();
                Session::settle(150);
                return win->operationMenu();
            } },
        { "countdown-calculation-choice", "the question of how to count working days", nullptr,
            [](Session& s) -> QWidget* {
                // The question is asked with no parent and an empty second argument. The session
                // keeps the dialog.
                CustomWidgetDialog* question = CalculationChoice::ask(nullptr, {});
                s.keep(question);
                Session::settle(150);
                return question;
            } },
        { "countdown-delete-question", "deleting from a stay-on-top window's menu asks first", nullptr,
            [](Session& s) -> QWidget* {
                CountDownItem item = record("u");
                item.name = QStringLiteral("🎂 生日");
                // winIndex 1 is set for the stay-on-top case named in this picture's description.
                item.winIndex = 1;
                WidgetWin* win = showWindow(s, item);
                win->askToDelete();
                Session::settle(150);
                // The question is found by its object name among the window's children.
                return win->findChild<CustomWidgetDialog*>(QStringLiteral("questionDialog"));
            } },
        state("countdown-long-title", "a long title, elided so that the window fits its screen",
            [] {
                CountDownItem item = record("u");
                item.name = QStringLiteral("项目交付：第三季度版本发布会及客户验收，所有模块的回归测试必须在此之前完成🎯")
                                .repeated(3);
                return item;
            }),
        state("countdown-wrapped-cards", "seven units at 120 pt, wrapped to fit the 800-px screen",
            [] {
                CountDownItem item = record("u", { "0", "1", "2", "3", "4", "5", "6" });
                item.name = QStringLiteral("春节");
                item.fontSize = 120;
                // A window position of (0, 0) starts the window at the top-left corner of the
                // screen.
                item.winPos = QPoint(0, 0);
                return item;
            }),
        { "countdown-new-windows-placed", "three new windows on a 1600 x 900 desktop, side by side", nullptr,
            [](Session& s) -> QWidget* { return newWindowsPlaced(s); } },
    };
}

// Pictures of the pomodoro page, its two editors and the pomodoro desktop
// window in each state. The window sees a fixed Monday.
#include "session.h"

#include "countdowneditorhelper.h"
#include "engine.h"
#include "pomodorolistmodel.h"
#include "pomodorowindowfixture.h"

#include <QPushButton>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QToolButton>

using namespace pomodorowindows;

namespace {

// Looks up any QObject descendant of the main window by objectName, so it also finds non-visual
// objects such as dialogs declared in QML. It returns null when nothing has that name.
QObject* object(Session& s, const char* name)
{
    return s.mainWindow()->findChild<QObject*>(QLatin1String(name));
}

// Reads a context property set on the QML root context. The result is null when the property is
// unset or does not hold a QObject.
QObject* context(Session& s, const char* name)
{
    return s.qml()->rootContext()->contextProperty(QLatin1String(name)).value<QObject*>();
}

PomodoroListModel* listModel(Session& s)
{
    // Null when the context property is missing or is not a PomodoroListModel, because
    // qobject_cast checks the type.
    return qobject_cast<PomodoroListModel*>(context(s, "pomodoroListModel"));
}

void removePomodoros(Session& s)
{
    PomodoroListModel* model = listModel(s);
    // Deletes from the last row down, so each deletion leaves the rows still to visit at the same
    // index. With an empty model the loop does not run.
    for (int row = model->rowCount() - 1; row >= 0; --row)
        model->deletePomodoro(row);
}

void addPomodoro(Session& s, const QString& name, int executionType, int cycleType, const QString& fixed)
{
    listModel(s)->addPomodoro(name, executionType, cycleType, QStringLiteral("07:30:00"), 15, 2, 2, fixed,
        true, true, false, 5, QStringLiteral("系统默认"), QStringLiteral("#1A1A1A"), 40, 24,
        QStringLiteral("#FFCC00"), 2);
}

// Three pomodoros, the first selected with the classic round of tasks (one
// with a description), the others with none.
void addSamplePomodoros(Session& s)
{
    // Clearing first leaves the page with exactly these three rows, whatever earlier shots put
    // into the model.
    removePomodoros(s);
    addPomodoro(s, QStringLiteral("每日晨读"), 1, 0, QStringLiteral("2025/09/20 09:00:00"));
    addPomodoro(s, QStringLiteral("周报写作"), 1, 1, QStringLiteral("2025/09/20 09:00:00"));
    // The third name is far longer than the others, and it uses execution type 2 with its own
    // fixed start.
    addPomodoro(s, QStringLiteral("考研数学冲刺：高等数学、线性代数与概率论的全部真题复习计划"), 2, 0,
        QStringLiteral("2025/10/01 08:00:00"));
    QObject* list = context(s, "pomodoroListModel");
    // Row 0 is selected and events settle before the task calls, so addCycleTasks and addTask run
    // after the page has taken in the selection.
    list->setProperty("selectedIndex", 0);
    Session::settle(200);
    // addCycleTasks is a QML method of the page, reached by name through the meta-object system.
    // The task added next is the one the task-edit shot puts back into the editor.
    QMetaObject::invokeMethod(object(s, "pomodoroPage"), "addCycleTasks");
    QMetaObject::invokeMethod(context(s, "pomodoroTaskListModel"), "addTask", Q_ARG(QString, "整理错题"),
        Q_ARG(int, 45), Q_ARG(QString, "把本周做错的题目抄到错题本上，并写出正确解法"));
    Session::settle(300);
}

QQuickWindow* pomodoroPage(Session& s, bool filled)
{
    // maintype 1 switches the main window to the pomodoro tab, the same value the main-pomodoro
    // shot in the table uses.
    s.setMain("maintype", 1);
    if (filled)
        addSamplePomodoros(s);
    else
        removePomodoros(s);
    Session::settle(300);
    return s.mainWindow();
}

// The pomodoro editor in add mode (or editing the first sample), with
// `setup` applied.
QQuickWindow* pomodoroEditor(
    Session& s, bool edit, bool displayTab, const std::function<void(Session&)>& setup)
{
    // The page is filled only in edit mode, because editPomodoro opens row 0, which must exist.
    // Add mode starts from an empty list.
    pomodoroPage(s, edit);
    if (edit)
        QMetaObject::invokeMethod(object(s, "pomodoroPage"), "editPomodoro", Q_ARG(QVariant, 0));
    else
        QMetaObject::invokeMethod(object(s, "pomodoroPage"), "addPomodoro");
    Session::settle(400);
    // The display tab is chosen before setup runs, so a setup such as the custom-font choice acts
    // on that tab's controls.
    if (displayTab)
        s.click(qobject_cast<QQuickItem*>(object(s, "pomodoroDisplayTabButton")));
    if (setup)
        setup(s);
    Session::settle(300);
    return s.mainWindow();
}

void choose(Session& s, const char* combo, int index)
{
    // Setting currentIndex directly changes the combo without opening its drop-down list. The
    // short settle lets bindings that depend on it update before the next step.
    object(s, combo)->setProperty("currentIndex", index);
    Session::settle(100);
}

Shot schedule(const char* name, const char* description, int executionType, int cycleType)
{
    // The brace list fills name, description and prepare and leaves widget empty, so the shot
    // grabs the main QML window.
    return { name, description, [executionType, cycleType](Session& s) {
                return pomodoroEditor(s, false, false, [executionType, cycleType](Session& s) {
                    object(s, "pomodoroNameField")->setProperty("text", QStringLiteral("每日晨读"));
                    choose(s, "executionTypeCombo", executionType);
                    // Only execution type 1 has a cycle to choose. For the fixed-start shot (type
                    // 2) the cycle combo stays as the editor opened it.
                    if (executionType == 1)
                        choose(s, "cycleTypeCombo", cycleType);
                });
            } };
}

// The records, their store and a window over them, gone at Session::reset().
class PomodoroWindowHolder : public QObject
{
public:
    // The records and store that the window is built from.
    Fixture fixture;
    // Built from the fixture by build() and owned here, so it goes with the holder.
    std::unique_ptr<PomodoroWidgetWin> win;
    // The window is destroyed explicitly first, so it never outlives the store it was built over.
    ~PomodoroWindowHolder() override { win.reset(); }
};

// A window; `act` puts it into its state and may name another window to grab
// (a menu), or null for the pomodoro window itself.
using Act = std::function<QWidget*(PomodoroWindowHolder&)>;
// Builds a widget shot: prepare stays null, and widget makes a fresh holder, so each
// desktop-window shot starts from its own records and its own window.
Shot window(const char* name, const char* description, Act act, Options options = Options())
{
    return { name, description, nullptr, [act, options](Session& s) -> QWidget* {
                auto* holder = new PomodoroWindowHolder;
                // Kept by the session, so Session::reset() deletes the holder, and with it the
                // window and fixture, before the next shot.
                s.keep(holder);
                Fixture& f = holder->fixture;
                const QString uuid = f.add(options);
                PomodoroItem* item = f.store->findItem(uuid);
                // The font colour and size are changed on the stored record before the window is
                // built from it.
                item->fontColor = QStringLiteral("#ffffff");
                item->fontSize = 24;
                holder->win = f.build(uuid);
                holder->win->show();
                Session::settle(100);
                // Without an act the window is grabbed in its start state. An act that returns a
                // menu has that menu grabbed instead of the window.
                QWidget* shown = act ? act(*holder) : nullptr;
                Session::settle(200);
                return shown ? shown : holder->win.get();
            } };
}

// Moves the fixture's clock on by ms and then calls tick(), so the window takes in the new time in
// one step.
void run(PomodoroWindowHolder& h, qint64 ms)
{
    h.fixture.advance(ms);
    h.win->tick();
}

} // namespace

std::vector<Shot> pomodoroShots()
{
    // The classic round has four tasks with lengths 25, 5, 25 and 20, which the running shot's
    // seven minutes fall inside.
    Options classic;
    classic.name = QStringLiteral("番茄工作法");
    classic.tasks = { { QStringLiteral("专注任务1"), 25 }, { QStringLiteral("休息"), 5 },
        { QStringLiteral("专注任务2"), 25 }, { QStringLiteral("长休息"), 20 } };
    // waiting and empty are copies of classic that change one thing each: waiting uses execution
    // type 2 with a fixed start time, and empty has no tasks.
    Options waiting = classic;
    waiting.executionType = 2;
    waiting.fixedDateTime = QStringLiteral("2025/01/06 14:30:00");
    Options empty = classic;
    empty.tasks.clear();
    Shot fullScreen = window(
        "pomodoro-window-fullscreen", "the pomodoro window full screen, running",
        [](PomodoroWindowHolder& h) -> QWidget* {
            h.win->startButton()->click();
            // 65 * 1000 = 65000 ms of running pass before full screen is turned on.
            run(h, 65 * 1000);
            h.win->toggleFullScreen();
            return nullptr;
        },
        classic);
    // Set after construction, because window() does not take this flag.
    fullScreen.scale1Only = true;

    return {
        { "pomodoro-empty", "the pomodoro page without pomodoros",
            [](Session& s) { return pomodoroPage(s, false); } },
        { "pomodoro-rows", "the pomodoro page with three pomodoros, the first with nine tasks",
            [](Session& s) { return pomodoroPage(s, true); } },
        { "pomodoro-more-menu", "the pomodoro page's edit and delete menu",
            [](Session& s) {
                pomodoroPage(s, true);
                // A real mouse click at the centre of the first item named moreButton, followed by
                // a wait for its menu.
                s.click(qobject_cast<QQuickItem*>(object(s, "moreButton")));
                Session::settle(300);
                return s.mainWindow();
            } },
        { "pomodoro-delete-confirm", "the confirmation before a pomodoro is deleted",
            [](Session& s) {
                pomodoroPage(s, true);
                // The confirmation dialog is opened directly through its open() method. No
                // pomodoro is deleted, because nothing accepts it and reset() closes it.
                QMetaObject::invokeMethod(object(s, "deletePomodoroConfirm"), "open");
                Session::settle(400);
                return s.mainWindow();
            } },
        { "pomodoro-editor-add-basic", "the pomodoro editor in add mode, basic tab",
            [](Session& s) { return pomodoroEditor(s, false, false, nullptr); } },
        { "pomodoro-editor-add-display", "the pomodoro editor in add mode, display tab",
            [](Session& s) { return pomodoroEditor(s, false, true, nullptr); } },
        { "pomodoro-editor-custom-font", "the pomodoro editor's display tab with a custom font",
            [](Session& s) {
                return pomodoroEditor(s, false, true, [](Session& s) { choose(s, "pomodoroFontCombo", 1); });
            } },
        schedule("pomodoro-editor-daily", "the pomodoro editor, daily schedule", 1, 0),
        schedule("pomodoro-editor-weekly", "the pomodoro editor, weekly schedule", 1, 1),
        schedule("pomodoro-editor-monthly", "the pomodoro editor, monthly schedule", 1, 2),
        schedule("pomodoro-editor-yearly", "the pomodoro editor, yearly schedule", 1, 3),
        schedule("pomodoro-editor-fixed", "the pomodoro editor, fixed start", 2, 0),
        { "pomodoro-editor-edit-basic", "the pomodoro editor editing a daily pomodoro",
            [](Session& s) { return pomodoroEditor(s, true, false, nullptr); } },
        { "pomodoro-editor-edit-display", "the pomodoro editor editing a pomodoro, display tab",
            [](Session& s) { return pomodoroEditor(s, true, true, nullptr); } },
        { "pomodoro-task-add", "the task editor in add mode",
            [](Session& s) {
                pomodoroPage(s, true);
                // Opens the task editor through the page's addTask method. reset() closes it
                // afterwards along with the other pop-ups.
                QMetaObject::invokeMethod(object(s, "pomodoroPage"), "addTask");
                Session::settle(400);
                return s.mainWindow();
            } },
        { "pomodoro-task-edit", "the task editor editing a task with a description",
            [](Session& s) {
                pomodoroPage(s, true);
                QMetaObject::invokeMethod(object(s, "pomodoroPage"), "addTask");
                Session::settle(200);
                QObject* editor = object(s, "addPomodoroTaskDialog");
                // Switches the opened editor into edit mode with the name, the 45 and the
                // description of the task that addSamplePomodoros added.
                QMetaObject::invokeMethod(editor, "setEditMode", Q_ARG(QVariant, true), Q_ARG(QVariant, 8),
                    Q_ARG(QVariant, "x"), Q_ARG(QVariant, "整理错题"), Q_ARG(QVariant, 45),
                    Q_ARG(QVariant, "把本周做错的题目抄到错题本上，并写出正确解法"));
                Session::settle(400);
                return s.mainWindow();
            } },
        window("pomodoro-window-stopped", "the pomodoro window before its start", nullptr, classic),
        window(
            "pomodoro-window-waiting", "the pomodoro window waiting for its fixed start", nullptr, waiting),
        window(
            "pomodoro-window-running", "the pomodoro window running its first task",
            [](PomodoroWindowHolder& h) -> QWidget* {
                h.win->startButton()->click();
                // (7 * 60 + 12) * 1000 = 432000 ms, which is 7 min 12 s into the first task of
                // length 25.
                run(h, (7 * 60 + 12) * 1000);
                return nullptr;
            },
            classic),
        window(
            "pomodoro-window-paused", "the pomodoro window paused, counting up, in its second round",
            [](PomodoroWindowHolder& h) -> QWidget* {
                // The timer type is switched before starting, so the round runs counting up from
                // its start.
                h.win->timerTypeButton()->click();
                h.win->startButton()->click();
                // Four presses of next step past all four tasks of classic, moving the window into
                // its next round before 3 min run and the pause.
                for (int i = 0; i < 4; ++i)
                    h.win->nextButton()->click();
                run(h, 3 * 60 * 1000);
                h.win->pauseButton()->click();
                return nullptr;
            },
            classic),
        window("pomodoro-window-no-tasks", "the pomodoro window of a pomodoro without tasks", nullptr, empty),
        fullScreen,
        window(
            "pomodoro-window-task-menu", "the pomodoro window's task menu",
            [](PomodoroWindowHolder& h) -> QWidget* {
                // Each menu shot first places the window at its own position. The menu widget, not
                // the window, is then returned for the grab.
                h.win->move(100, 100);
                h.win->showTaskMenu();
                return h.win->taskMenu();
            },
            classic),
        window(
            "pomodoro-window-operation-menu", "the pomodoro window's operation menu",
            [](PomodoroWindowHolder& h) -> QWidget* {
                h.win->move(400, 100);
                h.win->showOperationMenu();
                return h.win->operationMenu();
            },
            classic),
    };
}

// Pictures of the countdown page, its editor and the template dialog. The
// editor and templates see a fixed day, so the pictures do not change.
#include "session.h"

#include "countdowneditorhelper.h"
#include "countdownlistmodel.h"
#include "countdownmanager.h"
#include "countdowntemplates.h"
#include "engine.h"

#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>

namespace {

// This single fixed moment is handed to the editor, the templates and the manager clocks through
// fixClocks.
const QDateTime kNow(QDate(2025, 9, 20), QTime(10, 30));

// Searches the main window's children by object name and returns null when none matches.
QObject* object(Session& s, const char* name)
{
    return s.mainWindow()->findChild<QObject*>(QLatin1String(name));
}

// The model comes from the QML root context property "countdownListModel". The result is null if
// the property is missing or holds another type.
CountDownListModel* listModel(Session& s)
{
    return qobject_cast<CountDownListModel*>(
        s.qml()->rootContext()->contextProperty(QStringLiteral("countdownListModel")).value<QObject*>());
}

// All three get the same clock, so the list, the editor and the templates agree on the day and the
// time.
void fixClocks(Session& s)
{
    const auto clock = [] { return kNow; };
    s.engine()->countdownEditor()->setClock(clock);
    s.engine()->countdownTemplates()->setClock(clock);
    s.engine()->countDownManager()->setClock(clock);
}

// The list is read once, then rows are removed from the last one down, so each removal leaves the
// lower indexes still to be visited unchanged.
void removeCountdowns(Session& s)
{
    const auto items = s.engine()->countDownManager()->getAll();
    for (int row = items.size() - 1; row >= 0; --row)
        listModel(s)->deleteCountDown(row, items[row].uuid);
}

// Added oldest first, so the list shows them newest first.
void addSampleCountdowns(Session& s)
{
    // Clocks are fixed and the list emptied first, so every run starts from the same four rows
    // whatever earlier pictures added.
    fixClocks(s);
    removeCountdowns(s);
    CountDownListModel* model = listModel(s);
    const auto add = [model](const QString& title, const QString& date, const QString& time, int startType,
                         const QString& customStart, int endType, const QString& duration) {
        // Every sample shares the same style and display arguments. Only the title, end date and
        // time, start type, custom start, end type and duration differ.
        model->addCountDown(title, date, time, 2, true, false, 5, QStringLiteral("#FFCC00"), 48, startType,
            customStart, { "0", "2", "4" }, QStringLiteral("系统默认"), QString(), QStringLiteral("#1A1A1A"),
            40, endType, duration);
    };
    add(QStringLiteral("国庆节"), "2025/10/01", "00:00:00", 0, QString(), 0, "1800");
    add(QStringLiteral("番茄专注 45 分钟"), "2025/09/20", "", 2, QString(), 1, "2700");
    add(QStringLiteral(
            "项目交付：第三季度版本发布会及客户验收，所有模块的回归测试必须在此之前完成并提交报告"),
        "2025/12/31", "18:00:00", 1, "2025/09/01 09:00:00", 0, "1800");
    add(QStringLiteral("考研初试 📚"), "2025/12/20", "08:30:00", 0, QString(), 0, "1800");
    // The oldest one has ended: its row is dimmed.
    const QString ended = s.engine()->countDownManager()->getAll().last().uuid;
    s.engine()->countDownManager()->setNoticed(ended, true);
    // The wait gives the list time to show the new rows and the dimmed state.
    Session::settle(300);
}

QQuickWindow* openEditor(Session& s, bool edit, bool displayTab)
{
    fixClocks(s);
    // Edit mode needs the sample rows, so that there is a row to open.
    if (edit) {
        addSampleCountdowns(s);
        // The row with the custom start, so its fields show.
        auto* list = qobject_cast<QQuickItem*>(object(s, "countdownList"));
        QObject* row = nullptr;
        // Walks the direct children of the list's contentItem for the row named "countdownRow1".
        // If it is missing, click receives null.
        for (QQuickItem* child : list->property("contentItem").value<QQuickItem*>()->childItems())
            if (child->objectName() == QLatin1String("countdownRow1"))
                row = child;
        s.click(row ? row->findChild<QQuickItem*>(QStringLiteral("editButton")) : nullptr);
    } else {
        // Add mode is opened through the page's QML function addCountdown instead of a button
        // click.
        QMetaObject::invokeMethod(object(s, "countdownPage"), "addCountdown");
    }
    Session::settle(400);
    // The display tab button is clicked only after the editor has had time to open.
    if (displayTab)
        s.click(qobject_cast<QQuickItem*>(object(s, "displayTabButton")));
    Session::settle(200);
    return s.mainWindow();
}

// The editor in add mode with `setup` applied to its basic tab, after OK.
QQuickWindow* editorError(Session& s, const std::function<void(Session&)>& setup)
{
    openEditor(s, false, false);
    // A title is filled before setup, so each error picture differs from the others only in what
    // its setup changes.
    object(s, "titleField")->setProperty("text", QStringLiteral("生日"));
    setup(s);
    Session::settle(200);
    // Calling submit stands in for pressing OK, and the wait lets the error appear.
    QMetaObject::invokeMethod(object(s, "addCountdownDialog"), "submit");
    Session::settle(400);
    return s.mainWindow();
}

// The index is set and then activated is emitted as well, because Qt Quick ComboBox emits
// activated only on user interaction, and handlers tied to it would not run otherwise.
void choose(Session& s, const char* combo, int index)
{
    object(s, combo)->setProperty("currentIndex", index);
    QMetaObject::invokeMethod(object(s, combo), "activated", Q_ARG(int, index));
}

// The add-mode editor with the pop-up of `button` open.
QQuickWindow* editorPicker(Session& s, const char* button, bool customStart)
{
    openEditor(s, false, false);
    // The custom start pickers are pictured with start type 1 chosen first.
    if (customStart) {
        choose(s, "startTypeCombo", 1);
        Session::settle(200);
    }
    s.click(qobject_cast<QQuickItem*>(object(s, button)));
    Session::settle(300);
    return s.mainWindow();
}

} // namespace

std::vector<Shot> countdownShots()
{
    // Each entry holds a picture name, a description and a function that prepares the state and
    // returns the window to picture.
    return {
        { "countdown-empty", "the countdown page without countdowns",
            [](Session& s) {
                removeCountdowns(s);
                Session::settle(300);
                return s.mainWindow();
            } },
        { "countdown-rows", "the countdown page with four rows, a long title and a dimmed ended one",
            [](Session& s) {
                addSampleCountdowns(s);
                return s.mainWindow();
            } },
        { "editor-add-basic", "the editor in add mode, basic tab",
            [](Session& s) { return openEditor(s, false, false); } },
        { "editor-add-display", "the editor in add mode, display tab",
            [](Session& s) { return openEditor(s, false, true); } },
        { "editor-add-custom-font", "the editor's display tab with a custom font chosen",
            [](Session& s) {
                openEditor(s, false, true);
                choose(s, "fontCombo", 1);
                Session::settle(200);
                return s.mainWindow();
            } },
        { "editor-add-manual", "the editor in add mode with a manual start (duration forced)",
            [](Session& s) {
                openEditor(s, false, false);
                choose(s, "startTypeCombo", 2);
                Session::settle(200);
                return s.mainWindow();
            } },
        { "editor-edit-basic", "the editor editing a countdown with a custom start",
            [](Session& s) { return openEditor(s, true, false); } },
        { "editor-edit-display", "the editor editing a countdown, display tab",
            [](Session& s) { return openEditor(s, true, true); } },
        { "editor-error-duration", "error: a duration of 0",
            [](Session& s) {
                return editorError(s, [](Session& s) {
                    // End type 1 with the minutes spin set to 0, which is the zero duration this
                    // picture shows.
                    choose(s, "endTypeCombo", 1);
                    object(s, "minutesSpin")->setProperty("value", 0);
                });
            } },
        { "editor-error-custom-missing", "error: custom start without a time",
            [](Session& s) {
                return editorError(s, [](Session& s) {
                    choose(s, "startTypeCombo", 1);
                    // Custom start is chosen and its time text cleared, leaving the time field
                    // empty.
                    object(s, "customTimeFieldText")->setProperty("text", QString());
                });
            } },
        { "editor-error-custom-format", "error: custom start time that does not parse",
            [](Session& s) {
                return editorError(s, [](Session& s) {
                    choose(s, "startTypeCombo", 1);
                    object(s, "customTimeFieldText")->setProperty("text", QStringLiteral("25:00"));
                });
            } },
        { "editor-error-start-after-end", "error: custom start after the end",
            [](Session& s) {
                return editorError(s, [](Session& s) {
                    choose(s, "startTypeCombo", 1);
                    // The custom start, 2025/12/01, is one day after the end, 2025/11/30.
                    object(s, "customDateButton")->setProperty("dateText", QStringLiteral("2025/12/01"));
                    object(s, "endDateButton")->setProperty("dateText", QStringLiteral("2025/11/30"));
                });
            } },
        { "editor-error-past", "error: an end that is not after now",
            [](Session& s) { return editorError(s, [](Session&) {}); } },
        { "editor-error-font-file", "error: a chosen file that is not a font",
            [](Session& s) {
                openEditor(s, false, true);
                // The error is raised directly through showError with its message, without going
                // through a file choice.
                QMetaObject::invokeMethod(object(s, "addCountdownDialog"), "showError",
                    Q_ARG(QVariant, QStringLiteral("所选文件不是有效的字体文件！")));
                Session::settle(400);
                return s.mainWindow();
            } },
        { "editor-calendar", "the editor's end-date calendar open (earliest day today)",
            [](Session& s) { return editorPicker(s, "endDateButton", false); } },
        { "editor-time-picker", "the editor's end-time picker open",
            [](Session& s) { return editorPicker(s, "endTimeFieldPickerButton", false); } },
        { "editor-custom-time-picker", "the editor's custom start time picker open",
            [](Session& s) { return editorPicker(s, "customTimeFieldPickerButton", true); } },
        { "editor-custom-calendar", "the editor's custom start calendar open (any day)",
            [](Session& s) { return editorPicker(s, "customDateButton", true); } },
        { "countdown-page-delete-question", "deleting from the page asks first",
            [](Session& s) {
                addSampleCountdowns(s);
                // askToDelete is called with row 0, the uuid "u" and a title that none of the
                // samples has.
                QMetaObject::invokeMethod(object(s, "countdownPage"), "askToDelete", Q_ARG(QVariant, 0),
                    Q_ARG(QVariant, QStringLiteral("u")), Q_ARG(QVariant, QStringLiteral("🎂 生日")));
                Session::settle(400);
                return s.mainWindow();
            } },
        { "templates", "the template dialog on 2025/09/20",
            [](Session& s) {
                fixClocks(s);
                s.click(qobject_cast<QQuickItem*>(object(s, "quickCreateButton")));
                Session::settle(400);
                return s.mainWindow();
            } },
        { "templates-scrolled", "the template dialog scrolled to its end",
            [](Session& s) {
                fixClocks(s);
                s.click(qobject_cast<QQuickItem*>(object(s, "quickCreateButton")));
                Session::settle(300);
                // Every Flickable inside the template dialog is scrolled to contentHeight minus
                // height, its last screenful. For example, 1200 and 500 give contentY 700. The
                // object name is used as it is spelled.
                for (QObject* flick : object(s, "chooseCommonCountdonwDialog")->findChildren<QObject*>()) {
                    if (flick->inherits("QQuickFlickable")) {
                        const qreal end
                            = flick->property("contentHeight").toReal() - flick->property("height").toReal();
                        flick->setProperty("contentY", end);
                    }
                }
                Session::settle(300);
                return s.mainWindow();
            } },
    };
}

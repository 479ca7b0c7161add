// The table of pictures. Each entry puts the real interface into one state
// and names the window to grab; Session::reset() runs between entries.
#include "session.h"

#include "engine.h"
#include "messagetipwin.h"
#include "traymanager.h"

#include <QQuickItem>
#include <QQuickWindow>

namespace {

// Switches pages through the main window's maintype property; the table uses 0, 1 and 2 for the
// tabs and 100 for settings.
QQuickWindow* page(Session& s, int maintype)
{
    s.setMain("maintype", maintype);
    return s.mainWindow();
}

// A notice text of about 2,000 characters, Chinese with some Latin words.
QString longNotice()
{
    const QString part = QStringLiteral("【生日】倒计时已结束！距离目标时间还有 0 天，Quellon countdown reminder. ");
    QString text;
    // The part is appended until the text reaches at least 2,000 UTF-16 units, then cut to exactly
    // 2,000, so the last copy may stop mid-sentence.
    while (text.size() < 2000)
        text += part;
    return text.left(2000);
}

// Creates `body` (QML of one Popup, with its id "popup") in the main window
// and opens it.
QQuickWindow* popupInMain(Session& s, const QString& imports, const QString& body)
{
    // The popup is wrapped in a plain Item that opens it on completion. The body must give its
    // popup the id popup, because the wrapper calls popup.open().
    const QString qml = QStringLiteral("import QtQuick 2.15\n") + imports
        + QStringLiteral("\nItem {\n") + body
        + QStringLiteral("\n    Component.onCompleted: popup.open()\n}\n");
    if (!s.createInMain(qml))
        return nullptr; // reported as a failed picture
    // A longer wait than the default settle, given before the main window is grabbed.
    Session::settle(500);
    return s.mainWindow();
}

} // namespace

const std::vector<Shot>& allShots()
{
    // Built once, on the first call. The lambdas capture nothing and receive the session as an
    // argument.
    static const std::vector<Shot> shots = {
        {"main-countdown", "the main window on the countdown tab",
         [](Session& s) { return page(s, 0); }},
        {"main-pomodoro", "the main window on the pomodoro tab",
         [](Session& s) { return page(s, 1); }},
        {"main-plannotes", "the main window on the plan-notes tab",
         [](Session& s) { return page(s, 2); }},
        {"settings", "the settings page",
         [](Session& s) { return page(s, 100); }},
        {"main-maximized", "the main window maximized (no margin, no radius)",
         [](Session& s) {
             // Maximized through the window itself. reset() calls showNormal, so later shots are
             // back at normal size.
             s.mainWindow()->showMaximized();
             Session::settle(400);
             return s.mainWindow();
         }},
        {"main-menu", "the main menu opened from the navigation bar",
         [](Session& s) {
             // Opened as the button does, without a pointer that would stay
             // over the button in later pictures (tests click it for real).
             QMetaObject::invokeMethod(s.mainWindow(), "openMainMenu");
             Session::settle();
             return s.mainWindow();
         }},
        {"guide", "the user guide that ships with the program (main menu, 使用说明)",
         [](Session& s) {
             // openGuide is likewise a QML method of the main window, reached by name.
             QMetaObject::invokeMethod(s.mainWindow(), "openGuide");
             Session::settle(400);
             return s.mainWindow();
         }},
        {"notice-medium", "the notice window grown for a text of a few lines, with a long title",
         [](Session& s) {
             // The notice is a separate window, so its own window() is returned for the grab
             // rather than the main window.
             s.engine()->messageTipWin()->showTip(
                 QStringLiteral("倒计时结束：一个很长很长的标题，超过一行时换行显示而不会被截断"),
                 QStringLiteral("【生日】倒计时已结束！").repeated(8));
             Session::settle(400);
             return s.engine()->messageTipWin()->window();
         }},
        {"notice-long", "the notice window with an empty title and a 2,000-character text",
         [](Session& s) {
             // An empty QString as title, paired with the 2,000-unit text from longNotice().
             s.engine()->messageTipWin()->showTip(QString(), longNotice());
             Session::settle(400);
             return s.engine()->messageTipWin()->window();
         }},
        {"notice-short", "the notice window with a title and a short text",
         [](Session& s) {
             s.engine()->messageTipWin()->showTip(QStringLiteral("倒计时结束"),
                                                  QStringLiteral("【生日】倒计时已结束！"));
             Session::settle(400);
             return s.engine()->messageTipWin()->window();
         }},
        {"tray-menu", "the tray icon's menu",
         [](Session& s) {
             // reset() calls showMenu(false), so this menu is closed again before the next shot.
             s.engine()->trayManager()->showMenu(true);
             Session::settle(300);
             return s.engine()->trayManager()->menuWindow();
         }},
        {"color-picker", "the colour picker with its 100 colours",
         [](Session& s) {
             // The quoted "controls" import resolves against the qrc:/qml/ base URL that
             // createInMain gives the component.
             return popupInMain(s, "import \"controls\"",
                                "ColorPicker { id: popup; currentColor: \"#3A75C6\" }");
         }},
        {"controls-dialog", "a CustomDialog with the shared input controls",
         [](Session& s) {
             // Several shared controls in one dialog, each Row grouping controls of one kind, so a
             // single picture shows them side by side.
             return popupInMain(s, "import QtQuick.Controls 2.15\nimport \"controls\"", R"(
    CustomDialog {
        id: popup
        title: "共享控件"
        width: 560; height: 470
        resetBtnVisible: true
        Column {
            x: 24; y: 16; spacing: 12
            Row { spacing: 12
                CustomTextField { placeholderText: "请输入标题" }
                CustomComboBox { model: ["桌面显示", "窗口置顶", "正常显示"] } }
            Row { spacing: 12
                CustomSpinBox { from: 0; to: 1440; value: 25; suffix: " 分钟"; width: 140 }
                CustomCheckBox { text: "显示弹窗提醒"; checked: true }
                CustomCheckBox { text: "播放声音提醒" } }
            Row { spacing: 12
                TriStateCheckBox { status: 0 } TriStateCheckBox { status: 1 } TriStateCheckBox { status: 2 }
                CustomSwitch { checked: true } CustomSwitch {}
                ColorSwatch { color: "#FF6666" } ColorSwatch { color: "#000000" } }
            Row { spacing: 12
                CustomButton { text: "确定" } CustomButton { text: "取消"; primary: false }
                IconTextButton { text: "添加倒计时"; source: "qrc:/images/plus.svg"; primary: false }
                CircleButton { text: "开始"; diameter: 36 }
                IconButton { source: "qrc:/images/calendar.svg"; tooltip: "日历" } }
            Row { spacing: 0
                SharpButton { text: "基本设置"; checked: true } SharpButton { text: "显示设置" } }
            CustomText { width: 300; text: "一个很长很长的标题会在右侧省略而悬停时显示完整文字的标签" }
        }
    })");
         }},
        {"calendar-popup", "the calendar pop-up",
         [](Session& s) {
             return popupInMain(s, "import \"controls\"", R"(
    CustomCalendarPopup { id: popup; x: 300; y: 150; selectedDate: new Date(2026, 1, 14); minimumDate: new Date(2026, 1, 3) })");
         }},
        {"time-picker", "the time picker pop-up",
         [](Session& s) {
             return popupInMain(s, "import \"controls\"", R"(
    TimePickerPopup { id: popup; x: 300; y: 150; Component.onCompleted: setTime("09:30:15") })");
         }},
        {"tip-dialog", "the tip dialog with an error text",
         [](Session& s) {
             return popupInMain(s, "import \"controls\"", R"(
    CustomTipDialog { id: popup; tipContent: "结束时间不能早于当前时间！" })");
         }},
    };
    // The full list is assembled once from this table and then the other files' shots, in that
    // order. The returned reference stays valid for the rest of the process.
    static const std::vector<Shot> all = [] {
        std::vector<Shot> list = shots;
        // Each helper returns a fresh vector by value, so its shots can be moved into the list
        // rather than copied.
        for (Shot& shot : countdownShots())
            list.push_back(std::move(shot));
        for (Shot& shot : countdownWindowShots())
            list.push_back(std::move(shot));
        for (Shot& shot : pomodoroShots())
            list.push_back(std::move(shot));
        for (Shot& shot : planNoteShots())
            list.push_back(std::move(shot));
        return list;
    }();
    return all;
}

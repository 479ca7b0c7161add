import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import "../controls"

// The pomodoro editor: adds a pomodoro (setEditMode(false, -1)) or edits the
// one in row editIndex of pomodoroListModel (setEditMode(true, index)).
CustomDialog {
    id: root
    objectName: "addPomodoroDialog"

    property bool isEditMode: false
    property int editIndex: -1
    // The prefix of a font family that names a font file of the user's.
    readonly property string fixname: "customfontdefine:"
    property int maxNameLength: 20
    property int currentTabIndex: 0
    // The display tab's colours and the chosen font file (a file URL).
    property string fontColor: "#ffffff"
    property string backgroundColor: "#000000"
    property string chosenFontUrl: ""

    function setEditMode(editMode, index) {
        isEditMode = editMode
        editIndex = editMode ? index : -1
        currentTabIndex = 0
        basicTab.restoreDefaults()
        displayTab.restoreDefaults()
        if (!editMode)
            return
        var item = pomodoroListModel.get(index)
        if (item.uuid === "")
            return
        basicTab.load(item)
        displayTab.load(item)
    }
    function showError(text) {
        tipDialog.tipContent = text
        tipDialog.open()
    }
    function fontFamilyValue() {
        if (!displayTab.customFont)
            return displayTab.fontFamily
        return chosenFontUrl !== "" ? fixname + chosenFontUrl : "系统默认"
    }
    function submit() {
        var b = basicTab
        var d = displayTab
        var fixed = b.fixedDate + " " + b.fixedTime
        if (isEditMode) {
            pomodoroListModel.updatePomodoro(editIndex, b.name, b.executionType, b.cycleType, b.cycleTime,
                                             b.cycleDay, b.cycleWeekDay, b.cycleMonth, fixed, b.autoStartNext,
                                             b.showPopup, b.playSound, b.advanceMinutes, fontFamilyValue(),
                                             backgroundColor, d.backgroundOpacity, d.fontSize, fontColor,
                                             d.displayLevel)
            pomodoroListModel.selectedNameChanged()
        } else {
            pomodoroListModel.addPomodoro(b.name, b.executionType, b.cycleType, b.cycleTime, b.cycleDay,
                                          b.cycleWeekDay, b.cycleMonth, fixed, b.autoStartNext, b.showPopup,
                                          b.playSound, b.advanceMinutes, fontFamilyValue(), backgroundColor,
                                          d.backgroundOpacity, d.fontSize, fontColor, d.displayLevel)
        }
        close()
    }

    title: isEditMode ? "编辑番茄钟" : "添加番茄钟"
    width: 600
    height: 560
    // A name of blanks would show as nothing in the list.
    okBtnEnable: basicTab.name.trim() !== ""
    okHandle: function() { root.submit() }
    resetBtnVisible: currentTabIndex === 1
    onResetClicked: displayTab.restoreDefaults()
    Component.onCompleted: setEditMode(false, -1)
    // Typing goes to the name at once; Enter accepts, Esc cancels (CustomDialog).
    onOpened: basicTab.focusName()

    ColumnLayout {
        anchors.fill: parent
        anchors.topMargin: 16
        spacing: 8

        Row {
            Layout.leftMargin: 20
            ButtonGroup { id: tabGroup }
            SharpButton {
                objectName: "pomodoroBasicTabButton"
                height: 36
                text: "基本设置"
                checked: root.currentTabIndex === 0
                ButtonGroup.group: tabGroup
                onClicked: root.currentTabIndex = 0
            }
            SharpButton {
                objectName: "pomodoroDisplayTabButton"
                height: 36
                text: "显示设置"
                checked: root.currentTabIndex === 1
                ButtonGroup.group: tabGroup
                onClicked: root.currentTabIndex = 1
            }
        }
        StackLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            currentIndex: root.currentTabIndex
            PomodoroBasicTab {
                id: basicTab
                objectName: "pomodoroBasicTab"
                maxNameLength: root.maxNameLength
            }
            PomodoroDisplayTab {
                id: displayTab
                objectName: "pomodoroDisplayTab"
                editor: root
            }
        }
    }

    CustomTipDialog {
        id: tipDialog
        objectName: "pomodoroEditorTipDialog"
    }
}

import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import "../controls"

// The countdown editor: adds a countdown, edits one (`updateInfo`, with
// `row` and `uuid`) or adds one from pre-filled values (`newUseInfo`). The
// fields are filled from the init… values each time it opens.
CustomDialog {
    id: root
    objectName: "addCountdownDialog"

    property bool updateInfo: false
    property bool newUseInfo: false
    property int row: -1
    property string uuid: ""
    property string initTitle: ""
    property string initDate: ""
    property string initCreateDate: ""
    property string initTimePoint: ""
    property int initPos: 0
    property bool initShowPopup: true
    property bool initPlaySound: false
    property int initAdvanceMinutes: 0
    property string chooseColor: "#ffffff"
    property string bgChooseColor: "#000000"
    property int chooseFontSize: 39
    property var initDisplayModes: [0, 4]
    property int initStartTimeType: 0
    property string initCustomStartDate: ""
    property string initFontFamily: "系统默认"
    property string initCustomFontPath: ""
    property int initBackgroundOpacity: 12
    property string initBackgroundColor: "#000000"
    property int initDurationDays: 0
    property int initDurationHours: 0
    property int initDurationMinutes: 30
    property int initDurationSeconds: 0
    property int initEndTimeType: 0
    // The font file for "自定义字体"; an edited countdown keeps its own.
    property string chosenFontPath: ""

    readonly property bool prefilled: updateInfo || newUseInfo

    function load() {
        var today = Date.fromLocaleString(Qt.locale(), countdownEditor.today(), "yyyy/MM/dd")
        basicTab.today = today
        basicTab.load(prefilled)
        displayTab.load(prefilled)
        if (!prefilled) {
            chooseColor = "#ffffff"
            bgChooseColor = "#000000"
        } else {
            bgChooseColor = initBackgroundColor
        }
        chosenFontPath = updateInfo && initFontFamily === "自定义字体" && initCustomFontPath !== "系统默认"
                ? initCustomFontPath : ""
        basicButton.checked = true
    }
    function showError(text) {
        tipDialog.tipContent = text
        tipDialog.open()
    }
    function submit() {
        var answer = countdownEditor.resolve({
            "editing": updateInfo,
            "startTimeType": basicTab.startTimeType,
            "endTimeType": basicTab.endTimeType,
            "endDate": basicTab.endDate,
            "endTime": basicTab.endTime,
            "days": basicTab.days,
            "hours": basicTab.hours,
            "minutes": basicTab.minutes,
            "seconds": basicTab.seconds,
            "customDate": basicTab.customDate,
            "customTime": basicTab.customTime,
            "createDate": initCreateDate,
            "initialStartTimeType": initStartTimeType,
            "initialEndTimeType": initEndTimeType,
            "initialDays": initDurationDays,
            "initialHours": initDurationHours,
            "initialMinutes": initDurationMinutes,
            "initialSeconds": initDurationSeconds
        })
        if (answer.error !== "") {
            showError(answer.error)
            return
        }
        var fontFamily = displayTab.fontFamily
        var fontPath = ""
        if (displayTab.customFont)
            fontPath = chosenFontPath !== "" ? chosenFontPath : "系统默认"
        if (updateInfo) {
            countdownListModel.updateCountDown(row, uuid, basicTab.title, answer.date, answer.timePoint,
                                               displayTab.winIndex, basicTab.showPopup, basicTab.playSound,
                                               basicTab.advanceMinutes, chooseColor, displayTab.fontSize,
                                               basicTab.startTimeType, answer.customStartDate,
                                               basicTab.displayModes(), fontFamily, fontPath, bgChooseColor,
                                               displayTab.backgroundOpacity, basicTab.endTimeType,
                                               answer.durationSeconds)
        } else {
            countdownListModel.addCountDown(basicTab.title, answer.date, answer.timePoint,
                                            displayTab.winIndex, basicTab.showPopup, basicTab.playSound,
                                            basicTab.advanceMinutes, chooseColor, displayTab.fontSize,
                                            basicTab.startTimeType, answer.customStartDate,
                                            basicTab.displayModes(), fontFamily, fontPath, bgChooseColor,
                                            displayTab.backgroundOpacity, basicTab.endTimeType,
                                            answer.durationSeconds)
        }
        close()
    }

    title: updateInfo ? "编辑" : "添加"
    width: 620
    height: 660
    // A title of blanks only would show an empty window.
    okBtnEnable: basicTab.title.trim() !== ""
    okHandle: function() { root.submit() }
    onAboutToShow: load()
    // Typing goes to the title at once; Enter accepts, Esc cancels (CustomDialog).
    onOpened: basicTab.focusTitle()

    ColumnLayout {
        anchors.fill: parent
        anchors.topMargin: 16
        spacing: 8

        Row {
            Layout.leftMargin: 20
            ButtonGroup { id: tabGroup }
            SharpButton {
                id: basicButton
                objectName: "basicTabButton"
                height: 36
                text: "基本设置"
                checked: true
                ButtonGroup.group: tabGroup
            }
            SharpButton {
                objectName: "displayTabButton"
                height: 36
                text: "显示设置"
                ButtonGroup.group: tabGroup
            }
        }
        StackLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            currentIndex: basicButton.checked ? 0 : 1
            CountdownBasicTab {
                id: basicTab
                objectName: "countdownBasicTab"
                editor: root
            }
            CountdownDisplayTab {
                id: displayTab
                objectName: "countdownDisplayTab"
                editor: root
            }
        }
    }

    CustomTipDialog {
        id: tipDialog
        objectName: "editorTipDialog"
    }
}

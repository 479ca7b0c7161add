import QtQuick 2.15
import QtQuick.Controls 2.15
import "../controls"

// The pomodoro editor's "基本设置" tab: name, how it starts, its schedule
// and its notices.
Item {
    id: root
    property int maxNameLength: 20
    // Days per month for the yearly schedule (February without leap day).
    readonly property var monthLengths: [31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31]

    readonly property alias name: nameField.text
    readonly property alias executionType: executionCombo.currentIndex
    readonly property alias cycleType: cycleTypeCombo.currentIndex
    readonly property alias cycleTime: cycleTimeField.text
    readonly property alias cycleDay: daySpin.value
    readonly property alias cycleWeekDay: weekDayCombo.currentIndex
    readonly property alias cycleMonth: monthCombo.currentIndex
    readonly property alias fixedDate: fixedDateButton.dateText
    readonly property alias fixedTime: fixedTimeField.text
    readonly property alias autoStartNext: autoStartCheck.checked
    readonly property alias showPopup: popupCheck.checked
    readonly property alias playSound: soundCheck.checked
    readonly property alias advanceMinutes: advanceSpin.value
    readonly property bool cyclic: executionCombo.currentIndex === 1
    readonly property bool yearly: cyclic && cycleTypeCombo.currentIndex === 3
    readonly property int dayLimit: yearly ? monthLengths[Math.max(0, monthCombo.currentIndex)] : 31

    function focusName() {
        nameField.forceActiveFocus()
    }

    function today() {
        return countdownEditor.today()
    }
    function restoreDefaults() {
        nameField.text = ""
        executionCombo.currentIndex = 0
        cycleTypeCombo.currentIndex = 0
        weekDayCombo.currentIndex = 0
        monthCombo.currentIndex = 0
        daySpin.value = 1
        fixedDateButton.dateText = today()
        fixedTimeField.text = "09:00:00"
        cycleTimeField.text = "09:00:00"
        autoStartCheck.checked = true
        popupCheck.checked = false
        soundCheck.checked = false
        advanceSpin.value = 0
    }
    // `item`: the PomodoroItem of the pomodoro being edited.
    function load(item) {
        nameField.text = item.name
        executionCombo.currentIndex = item.executionType >= 0 && item.executionType <= 2 ? item.executionType : 0
        if (item.executionType === 1)
            cycleTypeCombo.currentIndex = item.cycleType >= 0 && item.cycleType <= 3 ? item.cycleType : 0
        weekDayCombo.currentIndex = item.cycleWeekDay >= 0 && item.cycleWeekDay <= 6 ? item.cycleWeekDay : 0
        monthCombo.currentIndex = item.cycleMonth >= 0 && item.cycleMonth <= 11 ? item.cycleMonth : 0
        daySpin.value = Math.max(1, Math.min(dayLimit, item.cycleDay))
        if (item.cycleTime !== "")
            cycleTimeField.text = item.cycleTime
        var fixed = String(item.fixedDateTime).split(" ")
        if (fixed.length === 2) {
            fixedDateButton.dateText = fixed[0]
            fixedTimeField.text = fixed[1]
        }
        autoStartCheck.checked = item.autoStartNext
        popupCheck.checked = item.showPopup
        soundCheck.checked = item.playSound
        advanceSpin.value = item.advanceMinutes
    }
    // A shorter month lowers a larger day.
    onDayLimitChanged: if (daySpin.value > dayLimit) daySpin.value = dayLimit

    Column {
        x: 20
        y: 12
        width: parent.width - 40
        spacing: 14

        FormRow {
            labelWidth: 120
            label: "名称"
            required: true
            CustomTextField {
                id: nameField
                objectName: "pomodoroNameField"
                width: 340
                maximumLength: root.maxNameLength
                placeholderText: "请输入番茄钟名称"
            }
            UnitText {
                objectName: "pomodoroNameCounter"
                text: nameField.text.length + "/" + root.maxNameLength
            }
        }
        FormRow {
            labelWidth: 120
            label: "执行方式"
            CustomComboBox {
                id: executionCombo
                objectName: "executionTypeCombo"
                model: ["手动开始执行", "周期执行", "固定时间执行"]
            }
            InfoTip {
                objectName: "executionTypeInfo"
                tooltip: "执行方式说明：\n- 手动开始执行：需要手动启动番茄钟\n- 周期执行：按设定的周期自动执行\n- 固定时间执行：在指定时间自动执行"
            }
        }
        FormRow {
            labelWidth: 120
            objectName: "cycleTypeRow"
            label: "周期类型"
            visible: root.cyclic
            CustomComboBox {
                id: cycleTypeCombo
                objectName: "cycleTypeCombo"
                model: ["每日", "每周", "每月", "每年"]
            }
        }
        FormRow {
            labelWidth: 120
            objectName: "cycleTimeRow"
            label: "执行时间"
            visible: root.cyclic
            CustomComboBox {
                id: monthCombo
                objectName: "cycleMonthCombo"
                width: 96
                visible: cycleTypeCombo.currentIndex === 3
                model: ["1月", "2月", "3月", "4月", "5月", "6月", "7月", "8月", "9月", "10月", "11月", "12月"]
            }
            CustomComboBox {
                id: weekDayCombo
                objectName: "cycleWeekDayCombo"
                width: 120
                visible: cycleTypeCombo.currentIndex === 1
                model: ["星期一", "星期二", "星期三", "星期四", "星期五", "星期六", "星期日"]
            }
            CustomSpinBox {
                id: daySpin
                objectName: "cycleDaySpin"
                width: 110
                visible: cycleTypeCombo.currentIndex >= 2
                from: 1
                to: root.dayLimit
                value: 1
            }
            UnitText {
                visible: cycleTypeCombo.currentIndex >= 2
                text: "日"
            }
            TimeField {
                id: cycleTimeField
                objectName: "cycleTimeField"
            }
        }
        FormRow {
            labelWidth: 120
            objectName: "fixedTimeRow"
            label: "执行时间"
            visible: executionCombo.currentIndex === 2
            DateButton {
                id: fixedDateButton
                objectName: "fixedDateButton"
                minimumDate: Date.fromLocaleString(Qt.locale(), root.today(), "yyyy/MM/dd")
            }
            TimeField {
                id: fixedTimeField
                objectName: "fixedTimeField"
            }
        }
        FormRow {
            labelWidth: 120
            label: "任务自动开始"
            CustomCheckBox {
                id: autoStartCheck
                objectName: "autoStartNextCheck"
                height: 32
                text: "自动开始下一个任务"
            }
        }
        FormRow {
            labelWidth: 120
            label: "任务结束提前提醒"
            CustomSpinBox { id: advanceSpin; objectName: "pomodoroAdvanceSpin"; width: 132; from: 0; to: 1440 }
            UnitText { text: "分钟" }
        }
        FormRow {
            labelWidth: 120
            label: ""
            CustomCheckBox { id: popupCheck; objectName: "pomodoroShowPopupCheck"; height: 32; text: "显示弹窗提醒" }
            Item { width: 16; height: 1 }
            CustomCheckBox { id: soundCheck; objectName: "pomodoroPlaySoundCheck"; height: 32; text: "播放声音提醒" }
        }
    }
}

import QtQuick 2.15
import QtQuick.Controls 2.15
import "../controls"

// The editor's "基本设置" tab: title, start and end, units shown, reminders.
Item {
    id: root
    // The AddCountdownDialog whose init… values load() reads.
    property var editor: null
    property date today: new Date()

    readonly property alias title: titleField.text
    readonly property alias startTimeType: startTypeCombo.currentIndex
    readonly property alias endTimeType: endTypeCombo.currentIndex
    readonly property alias endDate: endDateButton.dateText
    readonly property alias endTime: endTimeField.text
    readonly property alias customDate: customDateButton.dateText
    readonly property alias customTime: customTimeField.text
    readonly property alias days: daysSpin.value
    readonly property alias hours: hoursSpin.value
    readonly property alias minutes: minutesSpin.value
    readonly property alias seconds: secondsSpin.value
    readonly property alias showPopup: popupCheck.checked
    readonly property alias playSound: soundCheck.checked
    readonly property alias advanceMinutes: advanceSpin.value
    readonly property bool manualStart: startTypeCombo.currentIndex === 2

    function focusTitle() {
        titleField.forceActiveFocus()
    }

    // The codes of the ticked units, "0" … "6" in code order.
    function displayModes() {
        var codes = []
        var byCode = [mode0, mode1, mode2, mode3, mode4, mode5, mode6]
        for (var code = 0; code < byCode.length; ++code) {
            if (byCode[code].checked)
                codes.push(String(code))
        }
        return codes
    }

    // Manual start only works with a duration; a zero duration becomes 30 minutes.
    function applyStartType() {
        if (!manualStart)
            return
        endTypeCombo.currentIndex = 1
        if (daysSpin.value === 0 && hoursSpin.value === 0 && minutesSpin.value === 0 && secondsSpin.value === 0)
            minutesSpin.value = 30
    }

    function load(prefilled) {
        var e = editor
        var todayText = Qt.formatDate(today, "yyyy/MM/dd")
        titleField.text = prefilled ? e.initTitle : ""
        daysSpin.value = prefilled ? e.initDurationDays : 0
        hoursSpin.value = prefilled ? e.initDurationHours : 0
        minutesSpin.value = prefilled ? e.initDurationMinutes : 30
        secondsSpin.value = prefilled ? e.initDurationSeconds : 0
        endTypeCombo.currentIndex = prefilled ? e.initEndTimeType : 0
        startTypeCombo.currentIndex = prefilled ? e.initStartTimeType : 0
        applyStartType()
        endDateButton.dateText = prefilled && e.initDate !== "" ? e.initDate : todayText
        endTimeField.text = prefilled && e.initTimePoint !== "" ? e.initTimePoint : "00:00:00"
        endTimeField.openingTime = prefilled && e.initTimePoint !== "" ? "" : countdownEditor.suggestedEndTime()
        var custom = prefilled && !manualStart ? String(e.initCustomStartDate).split(" ") : []
        customDateButton.dateText = custom.length === 2 ? custom[0] : todayText
        customTimeField.text = custom.length === 2 ? custom[1] : "00:00:00"

        var modes = prefilled && e.initDisplayModes && e.initDisplayModes.length > 0 ? e.initDisplayModes : [0, 4]
        var wanted = []
        for (var i = 0; i < modes.length; ++i)
            wanted.push(String(modes[i]))
        var byCode = [mode0, mode1, mode2, mode3, mode4, mode5, mode6]
        for (var code = 0; code < byCode.length; ++code)
            byCode[code].checked = wanted.indexOf(String(code)) >= 0

        popupCheck.checked = prefilled ? e.initShowPopup : true
        soundCheck.checked = prefilled ? e.initPlaySound : false
        advanceSpin.value = prefilled ? e.initAdvanceMinutes : 0
    }

    Column {
        x: 20
        y: 12
        width: parent.width - 40
        spacing: 14

        FormRow {
            label: "标题"
            required: true
            CustomTextField {
                id: titleField
                objectName: "titleField"
                width: 460
                placeholderText: "请输入标题"
            }
        }
        FormRow {
            label: "开始时间"
            CustomComboBox {
                id: startTypeCombo
                objectName: "startTypeCombo"
                model: ["创建时间", "自定义时间", "手动触发"]
                onActivated: root.applyStartType()
            }
            InfoTip {
                objectName: "startTypeInfo"
                tooltip: "开始时间说明：\n- 创建时间：倒计时从添加时开始\n- 自定义时间：可选择任意开始时间\n- 手动触发：需在倒计时窗口手动启动倒计时"
            }
        }
        FormRow {
            objectName: "customStartRow"
            visible: startTypeCombo.currentIndex === 1
            DateButton {
                id: customDateButton
                objectName: "customDateButton"
            }
            TimeField {
                id: customTimeField
                objectName: "customTimeField"
            }
        }
        FormRow {
            label: "到期时间"
            CustomComboBox {
                id: endTypeCombo
                objectName: "endTypeCombo"
                enabled: !root.manualStart
                model: ["到期时间点", "设置时长"]
            }
            InfoTip {
                objectName: "endTypeInfo"
                tooltip: root.manualStart ? "手动触发模式：\n只能使用设置时长方式，从开始时间算起"
                                          : "到期时间说明：\n- 到期时间点：设置具体的结束日期和时间\n- 设置时长：设置从开始时间算起的时长"
            }
        }
        FormRow {
            objectName: "endMomentRow"
            visible: endTypeCombo.currentIndex === 0
            DateButton {
                id: endDateButton
                objectName: "endDateButton"
                minimumDate: root.today
            }
            TimeField {
                id: endTimeField
                objectName: "endTimeField"
            }
        }
        FormRow {
            objectName: "durationRow"
            visible: endTypeCombo.currentIndex === 1
            CustomSpinBox { id: daysSpin; objectName: "daysSpin"; width: 112; from: 0; to: 9999 }
            UnitText { text: "天" }
            CustomSpinBox { id: hoursSpin; objectName: "hoursSpin"; width: 86; from: 0; to: 23 }
            UnitText { text: "时" }
            CustomSpinBox { id: minutesSpin; objectName: "minutesSpin"; width: 86; from: 0; to: 59; value: 30 }
            UnitText { text: "分" }
            CustomSpinBox { id: secondsSpin; objectName: "secondsSpin"; width: 86; from: 0; to: 59 }
            UnitText { text: "秒" }
        }
        FormRow {
            label: "统计模式"
            Grid {
                columns: 3
                columnSpacing: 24
                rowSpacing: 4
                topPadding: 4
                CustomCheckBox { id: mode0; objectName: "mode0"; width: 128; text: "剩余天数" }
                CustomCheckBox { id: mode4; objectName: "mode4"; width: 128; text: "剩余时分秒" }
                CustomCheckBox { id: mode1; objectName: "mode1"; width: 128; text: "剩余周数" }
                CustomCheckBox { id: mode2; objectName: "mode2"; width: 128; text: "剩余工作日" }
                CustomCheckBox { id: mode3; objectName: "mode3"; width: 128; text: "剩余非工作日" }
                CustomCheckBox { id: mode5; objectName: "mode5"; width: 128; text: "剩余分钟数" }
                CustomCheckBox { id: mode6; objectName: "mode6"; width: 128; text: "剩余秒数" }
            }
        }
        FormRow {
            label: "提醒方式"
            CustomCheckBox { id: popupCheck; objectName: "showPopupCheck"; height: 32; text: "显示弹窗提醒" }
            Item { width: 16; height: 1 }
            CustomCheckBox { id: soundCheck; objectName: "playSoundCheck"; height: 32; text: "播放声音提醒" }
        }
        FormRow {
            label: "提前提醒"
            CustomSpinBox { id: advanceSpin; objectName: "advanceSpin"; width: 132; from: 0; to: 1440 }
            UnitText { text: "分钟" }
        }
    }
}

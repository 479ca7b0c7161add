import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import "../controls"

// The plan-note settings: title and behaviour on one tab, the desktop
// window's look on the other. OK stores them all and updates the window.
CustomDialog {
    id: root
    objectName: "planNoteSettingsDialog"

    property string fontColor: "#ffffff"
    property string backgroundColor: "#000000"
    // The font file for "自定义字体", as a URL.
    property string customFontUrl: ""
    readonly property string customFontPrefix: "customfontdefine:"

    // Every opening starts on the first tab, as the editors do.
    function load() {
        basicButton.checked = true
        var s = planNoteSettings
        titleField.text = s.desktopTitle !== "" ? s.desktopTitle : "计划本"
        displayCheck.checked = s.desktopDisplay
        weekendCheck.checked = s.weekendPlanEnabled
        carryOverCheck.checked = s.autoAddUnfinishedTasks
        var family = s.fontFamily
        if (family.indexOf(customFontPrefix) === 0) {
            fontCombo.currentIndex = 1
            customFontUrl = family.substring(customFontPrefix.length)
        } else {
            var index = fontCombo.model.indexOf(family)
            fontCombo.currentIndex = index >= 0 ? index : 0
            customFontUrl = ""
        }
        opacitySpin.value = s.backgroundOpacity
        fontColor = s.fontColor
        backgroundColor = s.backgroundColor
        fontSizeSpin.value = s.fontSize
        levelCombo.currentIndex = s.displayLevel >= 0 && s.displayLevel <= 2 ? s.displayLevel : 0
    }
    function restoreDefaults() {
        fontCombo.currentIndex = 0
        opacitySpin.value = 12
        backgroundColor = "#000000"
        fontSizeSpin.value = 13
        fontColor = "#ffffff"
        levelCombo.currentIndex = 0
        titleField.text = "计划本"
        displayCheck.checked = false
        weekendCheck.checked = false
        carryOverCheck.checked = false
        customFontUrl = ""
    }
    function chooseFontFile() {
        var files = uiUtil.openFileDialog(false, "选择字体文件", ["字体文件 (*.ttf *.otf *.ttc)"])
        if (files.length > 0)
            customFontUrl = files[0]
    }
    function pickColour(forBackground) {
        colorPicker.forBackground = forBackground
        colorPicker.currentColor = forBackground ? backgroundColor : fontColor
        colorPicker.open()
    }
    function store() {
        var family = fontCombo.currentText
        if (fontCombo.currentIndex === 1)
            family = customFontUrl !== "" ? customFontPrefix + customFontUrl : "系统默认"
        var title = titleField.text.trim()
        if (title === "") {
            basicButton.checked = true
            titleField.forceActiveFocus()
            return
        }
        title = title.substring(0, 10)
        var s = planNoteSettings
        s.desktopDisplay = displayCheck.checked
        s.desktopTitle = title
        s.weekendPlanEnabled = weekendCheck.checked
        s.autoAddUnfinishedTasks = carryOverCheck.checked
        s.fontFamily = family
        s.backgroundColor = backgroundColor.toLowerCase()
        s.backgroundOpacity = opacitySpin.value
        s.fontSize = fontSizeSpin.value
        s.fontColor = fontColor.toLowerCase()
        s.displayLevel = levelCombo.currentIndex
        planNoteWinMananger.showWin()
        close()
    }

    title: "设置"
    width: 600
    height: 560
    resetBtnVisible: !basicButton.checked
    okBtnEnable: titleField.text !== ""
    okHandle: function() { root.store() }
    onResetClicked: restoreDefaults()
    onAboutToShow: load()
    Component.onCompleted: load()

    ColumnLayout {
        anchors.fill: parent
        anchors.topMargin: 16
        spacing: 12

        Row {
            Layout.alignment: Qt.AlignHCenter
            ButtonGroup { id: tabGroup }
            SharpButton {
                id: basicButton
                objectName: "planBasicTabButton"
                width: 100
                height: 40
                text: "基本设置"
                checked: true
                ButtonGroup.group: tabGroup
            }
            SharpButton {
                objectName: "planDisplayTabButton"
                width: 100
                height: 40
                text: "显示设置"
                ButtonGroup.group: tabGroup
            }
        }
        StackLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            currentIndex: basicButton.checked ? 0 : 1

            Column {
                spacing: 16
                topPadding: 8
                leftPadding: 24
                FormRow {
                    label: "桌面窗口标题"
                    labelWidth: 140
                    labelAlignment: Text.AlignRight
                    CustomTextField {
                        id: titleField
                        objectName: "planTitleField"
                        width: 240
                        placeholderText: "请输入桌面窗口标题"
                        maximumLength: 10
                    }
                    UnitText { objectName: "planTitleCounter"; text: titleField.length + "/10" }
                }
                FormRow {
                    label: "桌面窗口显示"
                    labelWidth: 140
                    labelAlignment: Text.AlignRight
                    CustomCheckBox { id: displayCheck; objectName: "planDisplayCheck"; height: 32; text: "显示窗口" }
                }
                FormRow {
                    label: "周末计划"
                    labelWidth: 140
                    labelAlignment: Text.AlignRight
                    CustomCheckBox {
                        id: weekendCheck
                        objectName: "planWeekendCheck"
                        height: 32
                        text: "将周五、周六和周日的计划设置为周末计划"
                    }
                }
                FormRow {
                    label: "自动添加未完成任务"
                    labelWidth: 140
                    labelAlignment: Text.AlignRight
                    CustomCheckBox {
                        id: carryOverCheck
                        objectName: "planCarryOverCheck"
                        height: 32
                        text: "自动将最后一次的未完成任务添加到当天"
                    }
                }
            }

            Column {
                spacing: 14
                topPadding: 8
                leftPadding: 24
                FormRow {
                    label: "显示层级"
                    labelWidth: 120
                    CustomComboBox {
                        id: levelCombo
                        objectName: "planLevelCombo"
                        model: ["桌面显示", "窗口置顶", "正常显示"]
                    }
                }
                FormRow {
                    label: "字体大小"
                    labelWidth: 120
                    CustomSpinBox { id: fontSizeSpin; objectName: "planFontSizeSpin"; width: 132; from: 12; to: 25; value: 13 }
                    UnitText { text: "像素" + "    (12-25)" }
                }
                FormRow {
                    label: "字体颜色"
                    labelWidth: 120
                    ColorSwatch {
                        objectName: "planFontColorSwatch"
                        color: root.fontColor
                        onClicked: root.pickColour(false)
                    }
                }
                FormRow {
                    label: "字体选择"
                    labelWidth: 120
                    CustomComboBox {
                        id: fontCombo
                        objectName: "planFontCombo"
                        model: countdownEditor.fontFamilies()
                    }
                    CustomButton {
                        objectName: "planFontFileButton"
                        visible: fontCombo.currentIndex === 1
                        width: 110
                        height: 32
                        leftPadding: 0
                        rightPadding: 0
                        primary: false
                        text: "选择字体文件"
                        onClicked: root.chooseFontFile()
                    }
                }
                FormRow {
                    label: "背景透明度"
                    labelWidth: 120
                    CustomSpinBox { id: opacitySpin; objectName: "planOpacitySpin"; width: 132; from: 0; to: 100; value: 12 }
                    UnitText { text: "%" + "    (0-100)" }
                }
                FormRow {
                    label: "背景颜色"
                    labelWidth: 120
                    ColorSwatch {
                        objectName: "planBgColorSwatch"
                        color: root.backgroundColor
                        onClicked: root.pickColour(true)
                    }
                }
            }
        }
    }

    ColorPicker {
        id: colorPicker
        objectName: "planColorPicker"
        property bool forBackground: false
        onColorSelected: {
            if (forBackground)
                root.backgroundColor = color
            else
                root.fontColor = color
        }
    }
}

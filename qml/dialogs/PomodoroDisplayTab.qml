import QtQuick 2.15
import QtQuick.Controls 2.15
import "../controls"

// The pomodoro editor's "显示设置" tab: display level, font, colours and
// background.
Item {
    id: root
    // The AddPomodoroDialog: its colours and chosen font file live there.
    property var editor: null

    readonly property alias displayLevel: levelCombo.currentIndex
    readonly property alias fontSize: fontSizeSpin.value
    readonly property alias fontFamily: fontCombo.currentText
    readonly property alias backgroundOpacity: opacitySpin.value
    readonly property bool customFont: fontCombo.currentIndex === 1

    function restoreDefaults() {
        fontCombo.currentIndex = 0
        opacitySpin.value = 12
        editor.backgroundColor = "#000000"
        fontSizeSpin.value = 39
        editor.fontColor = "#ffffff"
        levelCombo.currentIndex = 0
        editor.chosenFontUrl = ""
    }
    // `item`: the PomodoroItem of the pomodoro being edited.
    function load(item) {
        levelCombo.currentIndex = item.winIndex >= 0 && item.winIndex <= 2 ? item.winIndex : 0
        fontSizeSpin.value = item.fontSize > 0 ? item.fontSize : 39
        editor.fontColor = item.fontColor !== "" ? item.fontColor : "#ffffff"
        editor.backgroundColor = item.bgColor !== "" ? item.bgColor : "#000000"
        opacitySpin.value = Math.round(item.bgOpacity)
        var family = String(item.fontFamily)
        if (family.indexOf(editor.fixname) === 0) {
            fontCombo.currentIndex = 1
            editor.chosenFontUrl = family.substring(editor.fixname.length)
        } else {
            fontCombo.currentIndex = fontCombo.model.indexOf(family)
        }
    }
    function chooseFontFile() {
        var files = uiUtil.openFileDialog(false, "选择字体文件", ["字体文件 (*.ttf *.otf *.ttc)"])
        if (files.length === 0)
            return
        if (countdownEditor.isFontFile(files[0]))
            editor.chosenFontUrl = files[0]
        else
            editor.showError("所选文件不是有效的字体文件！")
    }
    function pickColour(forBackground) {
        colorPicker.forBackground = forBackground
        colorPicker.currentColor = forBackground ? editor.backgroundColor : editor.fontColor
        colorPicker.open()
    }

    Column {
        x: 20
        y: 12
        width: parent.width - 40
        spacing: 14

        FormRow {
            label: "显示层级"
            CustomComboBox {
                id: levelCombo
                objectName: "pomodoroLevelCombo"
                model: ["桌面显示", "窗口置顶", "正常显示"]
            }
        }
        FormRow {
            label: "字体大小"
            CustomSpinBox { id: fontSizeSpin; objectName: "pomodoroFontSizeSpin"; width: 132; from: 12; to: 500; value: 39 }
            UnitText { text: "像素" }
        }
        FormRow {
            label: "字体颜色"
            ColorSwatch {
                objectName: "pomodoroFontColorSwatch"
                color: root.editor ? root.editor.fontColor : "#ffffff"
                onClicked: root.pickColour(false)
            }
        }
        FormRow {
            label: "字体选择"
            CustomComboBox {
                id: fontCombo
                objectName: "pomodoroFontCombo"
                model: countdownEditor.fontFamilies()
            }
            CustomButton {
                objectName: "pomodoroFontFileButton"
                visible: root.customFont
                primary: false
                width: 104
                text: "选择字体文件"
                onClicked: root.chooseFontFile()
            }
            CustomText {
                objectName: "pomodoroFontFileName"
                visible: root.customFont
                width: 110
                height: 32
                color: "#8B919E"
                font.pixelSize: theme.FONT_SMALL
                text: {
                    var url = root.editor ? root.editor.chosenFontUrl : ""
                    return url === "" ? "未选择文件" : decodeURIComponent(url.substring(url.lastIndexOf("/") + 1))
                }
            }
        }
        FormRow {
            label: "背景透明度"
            CustomSpinBox { id: opacitySpin; objectName: "pomodoroOpacitySpin"; width: 132; from: 0; to: 100; value: 12 }
            UnitText { text: "%" + "    (0-100)" }
        }
        FormRow {
            label: "背景颜色"
            ColorSwatch {
                objectName: "pomodoroBgColorSwatch"
                color: root.editor ? root.editor.backgroundColor : "#000000"
                onClicked: root.pickColour(true)
            }
        }
    }

    ColorPicker {
        id: colorPicker
        objectName: "pomodoroColorPicker"
        // Which swatch opened the picker.
        property bool forBackground: false
        x: Math.round((root.width - width) / 2)
        y: Math.round((root.height - height) / 2)
        onColorSelected: {
            if (forBackground)
                root.editor.backgroundColor = color
            else
                root.editor.fontColor = color
        }
    }
}

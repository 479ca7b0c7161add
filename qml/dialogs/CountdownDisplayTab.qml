import QtQuick 2.15
import QtQuick.Controls 2.15
import "../controls"

// The editor's "显示设置" tab: display level, font, colours and background.
Item {
    id: root
    // The AddCountdownDialog: its colours and chosen font file live there.
    property var editor: null

    readonly property alias winIndex: levelCombo.currentIndex
    readonly property alias fontSize: fontSizeSpin.value
    readonly property alias fontFamily: fontCombo.currentText
    readonly property alias backgroundOpacity: opacitySpin.value
    readonly property bool customFont: fontCombo.currentIndex === 1

    function load(prefilled) {
        var e = editor
        levelCombo.currentIndex = prefilled ? e.initPos : 0
        fontSizeSpin.value = prefilled ? e.chooseFontSize : 39
        var family = fontCombo.model.indexOf(prefilled ? countdownEditor.fontChoiceFor(e.initFontFamily) : "系统默认")
        fontCombo.currentIndex = family >= 0 ? family : 0
        opacitySpin.value = prefilled ? e.initBackgroundOpacity : 12
    }
    function chooseFontFile() {
        var files = uiUtil.openFileDialog(false, "选择字体文件", ["字体文件 (*.ttf *.otf *.ttc)"])
        if (files.length === 0)
            return
        if (countdownEditor.isFontFile(files[0]))
            editor.chosenFontPath = files[0]
        else
            editor.showError("所选文件不是有效的字体文件！")
    }
    function pickColour(forBackground) {
        colorPicker.forBackground = forBackground
        colorPicker.currentColor = forBackground ? editor.bgChooseColor : editor.chooseColor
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
                objectName: "displayLevelCombo"
                model: ["桌面显示", "窗口置顶", "正常显示"]
            }
        }
        FormRow {
            label: "字体大小"
            CustomSpinBox {
                id: fontSizeSpin
                objectName: "fontSizeSpin"
                width: 132
                from: countdownEditor.minFontSize
                to: countdownEditor.maxFontSize
                value: 39
            }
            // The window sets the value font in points.
            UnitText { text: "磅    (" + fontSizeSpin.from + "-" + fontSizeSpin.to + ")" }
        }
        FormRow {
            label: "字体颜色"
            ColorSwatch {
                objectName: "fontColorSwatch"
                color: root.editor ? root.editor.chooseColor : "#ffffff"
                onClicked: root.pickColour(false)
            }
        }
        FormRow {
            label: "字体选择"
            CustomComboBox {
                id: fontCombo
                objectName: "fontCombo"
                model: countdownEditor.fontFamilies()
            }
            CustomButton {
                objectName: "chooseFontFileButton"
                visible: root.customFont
                primary: false
                text: "选择字体文件"
                onClicked: root.chooseFontFile()
            }
            CustomText {
                objectName: "fontFileName"
                visible: root.customFont
                width: 128
                height: 32
                color: "#8B919E"
                font.pixelSize: theme.FONT_SMALL
                text: {
                    var path = root.editor ? root.editor.chosenFontPath : ""
                    return path === "" ? "未选择文件" : decodeURIComponent(path.substring(path.lastIndexOf("/") + 1))
                }
            }
        }
        FormRow {
            label: "背景透明度"
            CustomSpinBox { id: opacitySpin; objectName: "opacitySpin"; width: 132; from: 0; to: 100; value: 12 }
            UnitText { text: "%" + "    (0-100)" }
        }
        FormRow {
            label: "背景颜色"
            ColorSwatch {
                objectName: "bgColorSwatch"
                color: root.editor ? root.editor.bgChooseColor : "#000000"
                onClicked: root.pickColour(true)
            }
        }
    }

    ColorPicker {
        id: colorPicker
        objectName: "editorColorPicker"
        // Which swatch opened the picker.
        property bool forBackground: false
        onColorSelected: {
            if (forBackground)
                root.editor.bgChooseColor = color
            else
                root.editor.chooseColor = color
        }
    }
}

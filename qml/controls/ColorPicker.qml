import QtQuick 2.15
import QtQuick.Controls 2.15

// The colour picker of the editors: a 350 x 400 pop-up "选择颜色" with the
// 100 colours below as 24 x 24 swatches, 10 to a row. A click emits
// colorSelected("#RRGGBB") and closes the pop-up; the editor sets the swatch
// it opened the picker for. Centred in the window unless x/y are set.
CustomPopup {
    id: root
    property string currentColor: ""
    readonly property var colors: [
        // whites and blacks
        "#FFFFFF", "#F5F5F5", "#E6E6E6", "#D9D9D9", "#CCCCCC", "#000000", "#1A1A1A", "#333333", "#4D4D4D", "#666666",
        // reds
        "#FF0000", "#FF3333", "#FF6666", "#FF9999", "#FFCCCC", "#800000", "#990000", "#B30000", "#CC0000", "#E60000",
        // greens
        "#00FF00", "#33FF33", "#66FF66", "#99FF99", "#CCFFCC", "#008000", "#009900", "#00B300", "#00CC00", "#00E600",
        // blues
        "#0000FF", "#3333FF", "#6666FF", "#9999FF", "#CCCCFF", "#000080", "#000099", "#0000B3", "#0000CC", "#0000E6",
        // yellows
        "#FFFF00", "#FFFF33", "#FFFF66", "#FFFF99", "#FFFFCC", "#808000", "#999900", "#B3B300", "#CCCC00", "#E6E600",
        // cyans
        "#00FFFF", "#33FFFF", "#66FFFF", "#99FFFF", "#CCFFFF", "#008080", "#009999", "#00B3B3", "#00CCCC", "#00E6E6",
        // magentas
        "#FF00FF", "#FF33FF", "#FF66FF", "#FF99FF", "#FFCCFF", "#800080", "#990099", "#B300B3", "#CC00CC", "#E600E6",
        // oranges
        "#FFA500", "#FFB733", "#FFC966", "#FFDB99", "#FFEDCC", "#A52A2A", "#B33D3D", "#C05050", "#CC6363", "#D97676",
        // purples
        "#800080", "#993399", "#B366B3", "#CC99CC", "#E6CCE6", "#4B0082", "#5C1A99", "#6D33B3", "#7E4DCC", "#8F66E6",
        // browns
        "#A52A2A", "#B33D3D", "#C05050", "#CC6363", "#D97676", "#8B4513", "#9C5823", "#AD6B33", "#BE7E43", "#CF9153"
    ]

    signal colorSelected(string color)

    parent: Overlay.overlay
    x: parent ? Math.round((parent.width - width) / 2) : 0
    y: parent ? Math.round((parent.height - height) / 2) : 0
    width: 350
    height: 400
    modal: true
    padding: 0
    Overlay.modal: ModalDim { strength: 0.2 }

    contentItem: Item {
        Text {
            objectName: "colorPickerTitle"
            x: 19
            y: 14
            height: 24
            verticalAlignment: Text.AlignVCenter
            text: "选择颜色"
            font.family: theme.fontFamily
            font.pixelSize: theme.FONT_LARGE
            font.bold: true
            color: "#17233D"
        }
        IconButton {
            anchors.right: parent.right
            anchors.rightMargin: 10
            y: 10
            source: "qrc:/images/close.svg"
            tooltip: "关闭"
            onClicked: root.close()
        }
        Grid {
            objectName: "colorGrid"
            anchors.horizontalCenter: parent.horizontalCenter
            y: 58
            columns: 10
            spacing: 8
            Repeater {
                model: root.colors
                AbstractButton {
                    id: swatch
                    objectName: "swatch" + index
                    width: 24
                    height: 24
                    hoverEnabled: true
                    background: Rectangle {
                        radius: 4
                        color: modelData
                        border.width: swatch.hovered || root.currentColor.toUpperCase() === modelData ? 2 : 1
                        border.color: swatch.hovered || root.currentColor.toUpperCase() === modelData
                                      ? "#3A75C6" : "#DCDFE6"
                    }
                    scale: hovered ? 1.12 : 1.0
                    onClicked: {
                        root.currentColor = modelData
                        root.colorSelected(modelData)
                        root.close()
                    }
                }
            }
        }
    }
}

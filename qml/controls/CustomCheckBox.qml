import QtQuick 2.15
import QtQuick.Controls 2.15

// A check box with a 16 px blue box and a label.
CheckBox {
    id: root
    property color textColor: "#17233D"

    hoverEnabled: true
    spacing: 8
    padding: 2
    font.family: theme.fontFamily
    font.pixelSize: theme.FONT_REGULAR
    opacity: enabled ? 1.0 : 0.5

    indicator: Rectangle {
        x: root.leftPadding
        y: (root.height - height) / 2
        width: 16
        height: 16
        radius: 3
        color: root.checkState !== Qt.Unchecked ? "#3A75C6" : "#FFFFFF"
        border.width: 1
        border.color: root.checkState !== Qt.Unchecked ? "#3A75C6" : (root.hovered ? "#3A75C6" : "#C0C4CC")
        SvgIcon {
            anchors.centerIn: parent
            width: 14
            height: 14
            source: "qrc:/images/check.svg"
            visible: root.checkState === Qt.Checked
        }
        Rectangle {
            anchors.centerIn: parent
            width: 8
            height: 2
            radius: 1
            color: "#FFFFFF"
            visible: root.checkState === Qt.PartiallyChecked
        }
        FocusRing { control: root }
    }
    contentItem: Text {
        leftPadding: root.indicator.width + root.spacing
        text: root.text
        font: root.font
        color: root.textColor
        verticalAlignment: Text.AlignVCenter
    }
}

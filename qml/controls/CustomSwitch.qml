import QtQuick 2.15
import QtQuick.Controls 2.15

// An on/off switch: a 40 x 22 track, blue when on, with a white knob.
Switch {
    id: root
    hoverEnabled: true
    padding: 0
    font.family: theme.fontFamily
    font.pixelSize: theme.FONT_REGULAR

    indicator: Rectangle {
        implicitWidth: 40
        implicitHeight: 22
        x: root.leftPadding
        y: (root.height - height) / 2
        radius: height / 2
        color: root.checked ? (root.hovered ? "#4C8AF0" : "#3A75C6") : (root.hovered ? "#C9CDD4" : "#DCDFE6")
        Rectangle {
            x: root.checked ? parent.width - width - 2 : 2
            y: 2
            width: 18
            height: 18
            radius: 9
            color: "#FFFFFF"
            Behavior on x { NumberAnimation { duration: 120 } }
        }
    }
    contentItem: Text {
        leftPadding: root.indicator.width + (root.text !== "" ? 8 : 0)
        text: root.text
        font: root.font
        color: "#17233D"
        verticalAlignment: Text.AlignVCenter
    }
}

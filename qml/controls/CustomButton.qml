import QtQuick 2.15
import QtQuick.Templates 2.15 as T

// A text button. `primary` (default) is blue with white text; otherwise a
// white button with a grey border. Every colour can be set.
T.Button {
    id: root
    property bool primary: true
    property real radius: 4
    property color bgColor: primary ? "#3A75C6" : "#FFFFFF"
    property color hoverColor: primary ? "#4C8AF0" : "#ECF3FE"
    property color pressColor: primary ? "#2F63AA" : "#DCE8FB"
    property color textColor: primary ? "#FFFFFF" : "#17233D"
    property color borderColor: primary ? "transparent" : "#DCDFE6"

    implicitWidth: Math.max(88, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: 32
    padding: 6
    spacing: 6
    leftPadding: 16
    rightPadding: 16
    hoverEnabled: true
    font.family: theme.fontFamily
    font.pixelSize: theme.FONT_REGULAR

    contentItem: Text {
        text: root.text
        font: root.font
        color: root.textColor
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }
    background: Rectangle {
        radius: root.radius
        color: root.down ? root.pressColor : (root.hovered ? root.hoverColor : root.bgColor)
        border.width: 1
        border.color: root.borderColor
        FocusRing { control: root }
    }
    opacity: enabled ? 1.0 : 0.45
}

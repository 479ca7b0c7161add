import QtQuick 2.15
import QtQuick.Templates 2.15 as T

// An icon followed by a label, e.g. "添加倒计时". Colours as CustomButton.
T.Button {
    id: root
    property url source
    property int iconSize: 16
    property bool primary: true
    property real radius: 4
    property color bgColor: primary ? "#3A75C6" : "#FFFFFF"
    property color hoverColor: primary ? "#4C8AF0" : "#ECF3FE"
    property color pressColor: primary ? "#2F63AA" : "#DCE8FB"
    property color textColor: primary ? "#FFFFFF" : "#17233D"
    property color borderColor: primary ? "transparent" : "#DCDFE6"

    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: 36
    padding: 6
    spacing: 6
    leftPadding: 14
    rightPadding: 16
    hoverEnabled: true
    font.family: theme.fontFamily
    font.pixelSize: theme.FONT_REGULAR
    opacity: enabled ? 1.0 : 0.45

    contentItem: Row {
        spacing: 6
        SvgIcon {
            anchors.verticalCenter: parent.verticalCenter
            width: root.iconSize
            height: root.iconSize
            source: root.source
            visible: root.source.toString() !== ""
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: root.text
            font: root.font
            color: root.textColor
        }
    }
    background: Rectangle {
        radius: root.radius
        color: root.down ? root.pressColor : (root.hovered ? root.hoverColor : root.bgColor)
        border.width: 1
        border.color: root.borderColor
        FocusRing { control: root }
    }
}

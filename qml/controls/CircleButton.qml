import QtQuick 2.15
import QtQuick.Templates 2.15 as T
import ImageMask 1.0

// A round button. With an image (`source`, drawn over the whole button) only
// the image's opaque pixels react to the mouse; without one, a filled circle
// with an optional text.
T.AbstractButton {
    id: root
    property url source
    property real diameter: 40
    property color bgColor: "#3A75C6"
    property color hoverColor: "#4C8AF0"
    property color textColor: "#FFFFFF"
    property string tooltip: ""
    readonly property bool hasImage: source.toString() !== ""

    implicitWidth: diameter
    implicitHeight: diameter
    hoverEnabled: true
    font.family: theme.fontFamily
    font.pixelSize: theme.FONT_SMALL
    opacity: enabled ? (down ? 0.8 : 1.0) : 0.4

    background: Rectangle {
        id: round
        radius: width / 2
        visible: !root.hasImage
        color: root.hovered ? root.hoverColor : root.bgColor
    }
    contentItem: Item {
        SvgIcon {
            anchors.fill: parent
            source: root.source
            visible: root.hasImage
            scale: root.hovered ? 1.06 : 1.0
        }
        Text {
            anchors.centerIn: parent
            visible: !root.hasImage
            text: root.text
            font: root.font
            color: root.textColor
        }
    }
    ImageMask {
        target: root.hasImage ? root : null
        anchors.fill: parent
        maskSource: root.source
        alphaThreshold: 0.1
    }
    ButtonTooltip {
        button: root
        text: root.tooltip
    }
}

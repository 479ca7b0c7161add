import QtQuick 2.15
import QtQuick.Templates 2.15 as T

// One entry of a ContextMenu: 32 px high, blue text on a light background
// while hovered. `iconSource` adds an icon before the text.
T.MenuItem {
    id: root
    property url iconSource
    property color textColor: "#17233D"

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: 32
    padding: 6
    spacing: 6
    leftPadding: 12
    rightPadding: 12
    hoverEnabled: true
    font.family: theme.fontFamily
    font.pixelSize: theme.FONT_REGULAR

    contentItem: Row {
        spacing: 8
        SvgIcon {
            anchors.verticalCenter: parent.verticalCenter
            width: 16
            height: 16
            source: root.iconSource
            visible: root.iconSource.toString() !== ""
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: root.text
            font: root.font
            color: !root.enabled ? "#C0C4CC" : (root.highlighted || root.hovered ? "#3A75C6" : root.textColor)
        }
    }
    background: Rectangle {
        radius: 4
        color: root.highlighted || root.hovered ? "#ECF3FE" : "transparent"
    }
}

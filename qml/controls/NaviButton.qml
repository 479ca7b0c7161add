import QtQuick 2.15
import QtQuick.Templates 2.15 as T

// One entry of the main window's navigation bar: a white icon above a white
// label on a 52 x 52 tile, highlighted when checked or hovered.
T.AbstractButton {
    id: root
    property url iconSource
    readonly property bool highlighted: checked || hovered

    implicitWidth: 52
    implicitHeight: 52
    hoverEnabled: true
    font.family: theme.fontFamily
    font.pixelSize: theme.FONT_SMALL

    background: Rectangle {
        radius: 8
        color: root.highlighted ? "#4C8AF0" : "transparent"
    }
    contentItem: Item {
        SvgIcon {
            id: icon
            anchors.horizontalCenter: parent.horizontalCenter
            y: 7
            width: 22
            height: 22
            source: root.iconSource
            opacity: root.highlighted ? 1.0 : 0.85
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.top: icon.bottom
            anchors.topMargin: 3
            text: root.text
            color: "#FFFFFF"
            opacity: root.highlighted ? 1.0 : 0.6
            font.family: root.font.family
            font.pixelSize: root.font.pixelSize
            font.bold: root.highlighted
        }
    }
}

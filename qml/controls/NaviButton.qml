import QtQuick 2.15
import QtQuick.Controls 2.15

// One entry of the navigation bar: icon above a label.
AbstractButton {
    id: root
    property url iconSource
    property bool highlighted: checked || hovered

    implicitWidth: 52
    implicitHeight: 52
    hoverEnabled: true

    background: Rectangle {
        radius: 8
        color: root.highlighted ? "#4C8AF0" : "transparent"
    }
    contentItem: Column {
        spacing: 2
        topPadding: 6
        Image {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 22
            height: 22
            sourceSize: Qt.size(22, 22)
            source: root.iconSource
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: root.text
            color: "white"
            opacity: root.highlighted ? 1.0 : 0.6
            font.pixelSize: 12
            font.bold: root.highlighted
        }
    }
}

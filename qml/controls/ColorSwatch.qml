import QtQuick 2.15
import QtQuick.Templates 2.15 as T

// A 32 x 32 colour sample that opens the colour picker when clicked.
T.AbstractButton {
    id: root
    property color color: "#000000"
    property real radius: 4

    implicitWidth: 32
    implicitHeight: 32
    hoverEnabled: true
    background: Rectangle {
        radius: root.radius
        color: root.color
        border.width: 1
        border.color: root.hovered ? "#3A75C6" : "#E4E7ED"
        FocusRing { control: root }
    }
}

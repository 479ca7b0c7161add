import QtQuick 2.15
import QtQuick.Controls 2.15

// A pop-up panel: white, rounded, with a soft shadow. Closes on Escape and
// on a click outside.
Popup {
    id: root
    property real radius: 8
    property color bgColor: "#FFFFFF"
    property color borderColor: "#E4E7ED"

    padding: 12
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    font.family: theme.fontFamily
    font.pixelSize: theme.FONT_REGULAR

    background: Item {
        SoftShadow {
            anchors.fill: parent
            radius: root.radius
        }
        Rectangle {
            anchors.fill: parent
            radius: root.radius
            color: root.bgColor
            border.width: 1
            border.color: root.borderColor
        }
    }
}

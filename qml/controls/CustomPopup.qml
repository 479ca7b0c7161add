import QtQuick 2.15
import QtQuick.Templates 2.15 as T

// A pop-up panel: white, rounded, with a soft shadow. Closes on Escape and
// on a click outside.
T.Popup {
    id: root
    property real radius: 8
    property color bgColor: "#FFFFFF"
    property color borderColor: "#E4E7ED"

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            contentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             contentHeight + topPadding + bottomPadding)
    padding: 12
    closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutside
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

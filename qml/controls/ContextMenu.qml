import QtQuick 2.15
import QtQuick.Controls 2.15

// A white pop-up menu with a soft shadow; fill it with ContextMenuItem.
// Open it with popup() at the pointer, or set x/y relative to its parent
// item and call open().
Menu {
    id: root
    property int menuWidth: 120
    property real radius: 4

    width: menuWidth
    padding: 4
    font.family: theme.fontFamily
    font.pixelSize: theme.FONT_REGULAR
    delegate: ContextMenuItem {}

    background: Item {
        implicitWidth: root.menuWidth
        SoftShadow {
            anchors.fill: parent
            radius: root.radius
            spread: 5
            strength: 0.14
        }
        Rectangle {
            anchors.fill: parent
            radius: root.radius
            color: "#FFFFFF"
            border.width: 1
            border.color: "#EBEEF5"
        }
    }
}

import QtQuick 2.15
import QtQuick.Window 2.15
import QtQuick.Templates 2.15 as T

// A white pop-up menu with a soft shadow; fill it with ContextMenuItem.
// Open it with popup() at the pointer, or set x/y relative to its parent
// item and call open().
T.Menu {
    id: root
    property int menuWidth: 120
    property real radius: 4

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            contentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             contentHeight + topPadding + bottomPadding)
    margins: 0
    overlap: 1
    width: menuWidth
    padding: 4
    font.family: theme.fontFamily
    font.pixelSize: theme.FONT_REGULAR
    delegate: ContextMenuItem {}

    contentItem: ListView {
        implicitHeight: contentHeight
        model: root.contentModel
        // Scrolls only when the menu is taller than its window.
        interactive: Window.window
                     ? contentHeight + root.topPadding + root.bottomPadding > Window.window.height
                     : false
        clip: true
        currentIndex: root.currentIndex
    }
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

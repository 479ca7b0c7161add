import QtQuick 2.15
import QtQuick.Window 2.15

// The tray icon's pop-up menu, shown and placed by `trayManager`; it hides
// itself when it loses the focus (TrayManager::handleMenuActiveChanged).
Window {
    id: trayMenu
    width: 160
    height: 80
    flags: Qt.Tool | Qt.FramelessWindowHint | Qt.BypassWindowManagerHint | Qt.WindowStaysOnTopHint
    color: "#253019"
    visible: false

    component MenuEntry: Rectangle {
        id: entry
        property alias text: label.text
        signal clicked()
        width: trayMenu.width
        height: 30
        color: area.containsMouse ? "#4981CB" : "transparent"
        Text {
            id: label
            anchors.centerIn: parent
            color: "#FFFFFF"
            font.family: theme.fontFamily
            font.pixelSize: theme.FONT_REGULAR
            scale: area.containsMouse ? 1.1 : 1.0
        }
        MouseArea {
            id: area
            anchors.fill: parent
            hoverEnabled: true
            onClicked: entry.clicked()
        }
    }

    Column {
        anchors.verticalCenter: parent.verticalCenter
        MenuEntry {
            objectName: "trayShowItem"
            text: "显示窗口"
            onClicked: {
                appLifeCyle.showWin()
                trayManager.showMenu(false)
            }
        }
        MenuEntry {
            objectName: "trayQuitItem"
            text: "退出"
            onClicked: {
                trayManager.showTray(false)
                trayManager.showMenu(false)
                appLifeCyle.quit()
            }
        }
    }
}

import QtQuick 2.15
import QtQuick.Window 2.15

// The title bar of a secondary frameless window (40 px): title and a close
// button; dragging moves the window (no maximizing).
Item {
    id: root
    property var window: Window.window
    property string title: ""
    property color textColor: "#17233D"

    signal closeClicked()

    implicitHeight: 40

    DragMouseArea {
        anchors.fill: parent
        window: root.window
        maximizable: false
    }
    Text {
        anchors.left: parent.left
        anchors.leftMargin: 16
        anchors.right: close.left
        anchors.verticalCenter: parent.verticalCenter
        text: root.title
        elide: Text.ElideRight
        font.family: theme.fontFamily
        font.pixelSize: theme.FONT_LARGE
        font.bold: true
        color: root.textColor
    }
    IconButton {
        id: close
        anchors.right: parent.right
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        source: "qrc:/images/close.svg"
        tooltip: "关闭"
        onClicked: {
            root.closeClicked()
            root.window.close()
        }
    }
}

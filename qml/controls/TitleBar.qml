import QtQuick 2.15
import QtQuick.Window 2.15

// The main window's title bar (52 px): the title at the left; at the right a
// feedback button, a separator, minimize and close (close asks the window to
// close, which the main window turns into hiding in the tray). Dragging the
// bar moves the window; a double click maximizes or restores it.
Item {
    id: root
    property var window: Window.window
    property string title: ""
    property bool feedbackVisible: true
    property string closeTooltip: "最小化到托盘"
    property real normalMargin: 0
    property alias dragArea: drag

    signal feedbackClicked()

    implicitHeight: 52

    DragMouseArea {
        id: drag
        objectName: "titleDragArea"
        anchors.fill: parent
        window: root.window
        normalMargin: root.normalMargin
    }
    Text {
        objectName: "titleText"
        anchors.left: parent.left
        anchors.leftMargin: 20
        anchors.right: buttons.left
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        text: root.title
        elide: Text.ElideRight
        font.family: theme.fontFamily
        font.pixelSize: 20
        font.weight: Font.Medium
        color: "#17233d"
    }
    Row {
        id: buttons
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        spacing: 6
        IconButton {
            objectName: "feedbackButton"
            visible: root.feedbackVisible
            source: "qrc:/images/feedback.svg"
            tooltip: "产品反馈"
            onClicked: root.feedbackClicked()
        }
        Rectangle {
            visible: root.feedbackVisible
            anchors.verticalCenter: parent.verticalCenter
            width: 1
            height: 16
            color: "#DCDFE6"
        }
        IconButton {
            objectName: "minimizeButton"
            source: "qrc:/images/minimize.svg"
            tooltip: "最小化"
            onClicked: root.window.showMinimized()
        }
        IconButton {
            objectName: "closeButton"
            source: "qrc:/images/close.svg"
            tooltip: root.closeTooltip
            hoverColor: "#FDE2E2"
            onClicked: root.window.close()
        }
    }
    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: Qt.rgba(0, 0, 0, 0.1)
    }
}

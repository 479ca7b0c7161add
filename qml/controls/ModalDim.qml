import QtQuick 2.15
import QtQuick.Window 2.15

// The shade behind a modal dialog (use as `Overlay.modal: ModalDim {}`). In
// the main window it covers only the rounded frame, not the shadow margin.
Item {
    id: root
    property real strength: 0.35
    readonly property var hostWindow: Window.window
    readonly property real frameMargin: hostWindow && hostWindow.frameMargin !== undefined ? hostWindow.frameMargin : 0
    readonly property real frameRadius: hostWindow && hostWindow.frameRadius !== undefined ? hostWindow.frameRadius : 0

    Rectangle {
        anchors.fill: parent
        anchors.margins: root.frameMargin
        radius: root.frameRadius
        color: Qt.rgba(0, 0, 0, root.strength)
    }
}

import QtQuick 2.15

// A blue outline around its parent while `control` has the keyboard focus
// (reached with Tab), never after a mouse click. Put it in the control's
// background or indicator.
Rectangle {
    objectName: "focusRing"
    property Item control: null
    property real gap: 2

    anchors.fill: parent
    anchors.margins: -gap
    radius: (parent && parent.radius !== undefined ? parent.radius : 0) + gap
    color: "transparent"
    border.width: 2
    border.color: "#7FA9E3"
    visible: control !== null && control.visualFocus
}

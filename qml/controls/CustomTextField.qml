import QtQuick 2.15
import QtQuick.Controls 2.15

// A one-line text field: 32 px high, grey border that turns blue with focus.
// Use maximumLength, validator and placeholderText as on TextField.
TextField {
    id: root
    property real radius: 4
    property color borderColor: "#DCDFE6"
    property color focusBorderColor: "#3A75C6"

    implicitWidth: 200
    implicitHeight: 32
    leftPadding: 10
    rightPadding: 10
    topPadding: 0
    bottomPadding: 0
    verticalAlignment: TextInput.AlignVCenter
    selectByMouse: true
    color: "#17233D"
    placeholderTextColor: "#A8ABB2"
    selectionColor: "#B3D1FA"
    selectedTextColor: "#17233D"
    font.family: theme.fontFamily
    font.pixelSize: theme.FONT_REGULAR

    background: Rectangle {
        radius: root.radius
        color: root.enabled ? "#FFFFFF" : "#F5F7FA"
        border.width: 1
        border.color: root.activeFocus ? root.focusBorderColor
                                       : (root.hovered ? "#C0C4CC" : root.borderColor)
    }
}

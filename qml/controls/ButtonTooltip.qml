import QtQuick 2.15

// The tooltip of a shared button, declared inside it:
//     ButtonTooltip { button: root; text: root.tooltip }
// Built at the first hover (most buttons are never hovered), shown while the
// pointer is on the button, and put away by a press until the pointer leaves:
// it would otherwise cover the menu or dialog the button opens.
Loader {
    id: tip
    property Item button: null
    property string text: ""
    property bool dismissed: false
    readonly property bool hovered: button !== null && button.hovered
    readonly property bool pressed: button !== null && button.pressed

    anchors.fill: parent
    active: false
    onPressedChanged: {
        if (pressed)
            dismissed = true
    }
    onHoveredChanged: {
        if (!hovered)
            dismissed = false
        else if (text !== "")
            active = true
    }
    sourceComponent: CustomTooltip {
        objectName: "buttonTooltip"
        visible: tip.text !== "" && tip.hovered && !tip.dismissed
        text: tip.text
    }
}

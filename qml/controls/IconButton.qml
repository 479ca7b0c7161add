import QtQuick 2.15
import QtQuick.Templates 2.15 as T
import ImageMask 1.0

// A button that is only an icon, with a rounded hover background and an
// optional tooltip. With `maskEnabled` only the icon's opaque pixels react to
// the mouse (the icon then fills the button).
T.AbstractButton {
    id: root
    property url source
    property int iconSize: 20
    property string tooltip: ""
    property real radius: 4
    property color hoverColor: "#EDEFF3"
    property color pressColor: "#E1E4EA"
    property bool maskEnabled: false

    implicitWidth: 32
    implicitHeight: 32
    hoverEnabled: true
    opacity: enabled ? 1.0 : 0.4

    background: Rectangle {
        radius: root.radius
        color: root.down ? root.pressColor : (root.hovered ? root.hoverColor : "transparent")
        FocusRing { control: root; gap: 0 }
    }
    contentItem: Item {
        SvgIcon {
            id: icon
            anchors.centerIn: parent
            width: root.maskEnabled ? root.width : root.iconSize
            height: root.maskEnabled ? root.height : root.iconSize
            source: root.source
        }
    }
    ImageMask {
        target: root.maskEnabled ? root : null
        x: root.contentItem.x + icon.x
        y: root.contentItem.y + icon.y
        width: icon.width
        height: icon.height
        maskSource: root.source
        alphaThreshold: 0.1
    }
    ButtonTooltip {
        button: root
        text: root.tooltip
    }
}

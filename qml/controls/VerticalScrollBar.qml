import QtQuick 2.15
import QtQuick.Templates 2.15 as T

// A slim vertical scroll bar (6 px) that shows only when the content
// overflows. Attach it with `ScrollBar.vertical: VerticalScrollBar {}`.
T.ScrollBar {
    id: root
    orientation: Qt.Vertical
    policy: T.ScrollBar.AsNeeded
    visible: size < 1.0
    padding: 0
    implicitWidth: 6
    minimumSize: 0.08

    contentItem: Rectangle {
        implicitWidth: 6
        radius: 3
        color: root.pressed ? "#909399" : (root.hovered ? "#A8ABB2" : "#C8CCD3")
        opacity: root.size < 1.0 ? 1.0 : 0.0
    }
    background: Item {}
}

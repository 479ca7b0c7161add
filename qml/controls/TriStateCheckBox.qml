import QtQuick 2.15
import QtQuick.Templates 2.15 as T

// A three-state box for a status: 0 not started (empty box), 1 in progress
// (half-filled), 2 done (ticked). It only shows `status`; a click emits
// `clicked()` and the owner sets the next status (set `autoCycle` to let the
// box go 0 -> 1 -> 2 -> 0 itself). `statusSources` may give one image per
// status instead of the drawn box.
T.AbstractButton {
    id: root
    property int status: 0
    property bool autoCycle: false
    property var statusSources: []
    property int boxSize: 20

    implicitWidth: boxSize
    implicitHeight: boxSize
    hoverEnabled: true
    onClicked: if (autoCycle) status = (status + 1) % 3

    contentItem: Item {
        SvgIcon {
            anchors.fill: parent
            visible: root.statusSources.length === 3
            source: root.statusSources.length === 3 ? root.statusSources[Math.max(0, Math.min(2, root.status))] : ""
        }
        Rectangle {
            anchors.fill: parent
            visible: root.statusSources.length !== 3
            radius: 4
            color: root.status === 2 ? "#3A75C6" : "#FFFFFF"
            border.width: 1.5
            border.color: root.status === 0 ? (root.hovered ? "#3A75C6" : "#C0C4CC") : "#3A75C6"
            Rectangle {
                // in progress: the lower half filled
                visible: root.status === 1
                x: 3
                width: parent.width - 6
                height: (parent.height - 6) / 2
                y: parent.height / 2
                radius: 1
                color: "#3A75C6"
            }
            SvgIcon {
                anchors.centerIn: parent
                width: parent.width - 4
                height: parent.height - 4
                visible: root.status === 2
                source: "qrc:/images/check.svg"
            }
        }
    }
}

import QtQuick 2.15
import QtQuick.Window 2.15

// The pop-up notice; "messageTipWin" sets its title and text.
Window {
    id: tipWindow
    width: 420
    height: 186
    flags: Qt.Tool | Qt.FramelessWindowHint | Qt.WindowStaysOnTopHint
    color: "transparent"
    visible: false

    Rectangle {
        anchors.fill: parent
        anchors.margins: 12
        radius: 8
        color: "#FFFFFF"
        border.color: "#E3E6EB"

        Image {
            x: 16
            y: 20
            width: 24
            height: 24
            sourceSize: Qt.size(24, 24)
            source: "qrc:/images/tip.svg"
        }
        Text {
            objectName: "tipTitle"
            x: 54
            y: 20
            width: parent.width - x - 40
            height: 24
            verticalAlignment: Text.AlignVCenter
            text: messageTipWin.title !== "" ? messageTipWin.title : "提示"
            font.pixelSize: 16
            color: "#233033"
            elide: Text.ElideRight
        }
        Image {
            objectName: "closeButton"
            anchors.top: parent.top
            anchors.right: parent.right
            anchors.margins: 12
            width: 16
            height: 16
            sourceSize: Qt.size(16, 16)
            source: "qrc:/images/close.svg"
            MouseArea {
                anchors.fill: parent
                anchors.margins: -6
                onClicked: messageTipWin.hideTip()
            }
        }
        Flickable {
            x: 54
            y: 52
            width: parent.width - x - 20
            height: parent.height - y - 16
            contentHeight: tipText.height
            clip: true
            Text {
                id: tipText
                objectName: "tipText"
                width: parent.width
                text: messageTipWin.tip
                font.pixelSize: 14
                color: "#475466"
                wrapMode: Text.WrapAnywhere
            }
        }
    }
}

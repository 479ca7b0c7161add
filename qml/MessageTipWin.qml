import QtQuick 2.15
import QtQuick.Window 2.15
import QtQuick.Controls 2.15
import "controls"

// The pop-up notice, created once by `messageTipWin`, which sets its title
// and text and shows it; it hides itself a while after the pointer leaves.
// A long text makes it taller, up to `maxHeight`; beyond that the text scrolls.
Window {
    id: tipWindow
    readonly property int minHeight: 186
    readonly property int maxHeight: 460
    width: 420
    height: Math.max(minHeight, Math.min(maxHeight, textArea.y + tipText.implicitHeight + 12 + 14))
    flags: Qt.Tool | Qt.FramelessWindowHint | Qt.WindowStaysOnTopHint
    color: "transparent"
    visible: false

    SoftShadow {
        anchors.fill: card
        radius: card.radius
        spread: 10
        strength: 0.2
        offsetY: 2
    }
    Rectangle {
        id: card
        anchors.fill: parent
        anchors.margins: 12
        radius: 8
        color: "#FFFFFF"
    }

    SvgIcon {
        objectName: "tipIcon"
        x: 28
        y: 32
        width: 24
        height: 24
        source: "qrc:/images/tip.svg"
    }
    Text {
        id: tipTitle
        objectName: "tipTitle"
        x: 66
        y: 32
        width: closeButton.x - x - 8
        height: Math.max(24, implicitHeight)
        verticalAlignment: Text.AlignVCenter
        text: messageTipWin.title !== "" ? messageTipWin.title : "提示"
        wrapMode: Text.Wrap
        maximumLineCount: 3
        elide: Text.ElideRight
        font.family: theme.fontFamily
        font.pixelSize: theme.FONT_LARGE
        color: "#233033"
    }
    IconButton {
        id: closeButton
        objectName: "closeButton"
        x: card.x + card.width - width - 8
        y: card.y + 8
        width: 28
        height: 28
        iconSize: 16
        source: "qrc:/images/close.svg"
        tooltip: "关闭"
        onClicked: messageTipWin.hideTip()
    }
    Flickable {
        id: textArea
        x: 66
        y: tipTitle.y + tipTitle.height + 8
        width: card.x + card.width - x - 20
        height: card.y + card.height - y - 14
        contentHeight: tipText.height
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: VerticalScrollBar {}
        Text {
            id: tipText
            objectName: "tipText"
            width: textArea.width - 10
            text: messageTipWin.tip
            wrapMode: Text.WrapAnywhere
            font.family: theme.fontFamily
            font.pixelSize: theme.FONT_REGULAR
            color: "#475466"
        }
    }
}

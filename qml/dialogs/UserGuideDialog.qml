import QtQuick 2.15
import QtQuick.Controls 2.15
import Countdown 1.0
import "../controls"

// "使用说明": the user guide that ships with the program, so it opens
// without a network.
CustomDialog {
    id: root
    objectName: "userGuideDialog"
    title: "使用说明"
    width: 640
    height: 560
    cancelBtnVisible: false
    okText: "关闭"

    Flickable {
        id: guideArea
        anchors.fill: parent
        anchors.leftMargin: 24
        anchors.rightMargin: 12
        anchors.topMargin: 8
        contentHeight: guideText.height + 16
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: VerticalScrollBar {}
        Text {
            id: guideText
            objectName: "guideText"
            width: guideArea.width - 16
            text: ProductLinks.guideText
            textFormat: Text.RichText
            wrapMode: Text.Wrap
            lineHeight: 1.2
            font.family: theme.fontFamily
            font.pixelSize: theme.FONT_REGULAR
            color: "#475466"
        }
    }
}

import QtQuick 2.15
import QtQuick.Templates 2.15 as T

// A 420 x 186 modal message with an OK button, e.g. an editor's input
// error: set `tipContent` and open().
T.Popup {
    id: root
    property string title: "提示"
    property string tipContent: ""
    property string okText: "确定"

    signal okClicked()

    parent: T.Overlay.overlay
    x: parent ? Math.round((parent.width - width) / 2) : 0
    y: parent ? Math.round((parent.height - height) / 2) : 0
    width: 420
    height: 186
    modal: true
    focus: true
    padding: 0
    closePolicy: T.Popup.CloseOnEscape
    font.family: theme.fontFamily

    T.Overlay.modal: ModalDim {}
    background: Item {
        SoftShadow {
            anchors.fill: parent
            radius: 8
            spread: 10
            strength: 0.22
            offsetY: 2
        }
        Rectangle {
            anchors.fill: parent
            radius: 8
            color: "#FFFFFF"
        }
    }
    // Its only button: Enter presses it. The content holds the focus so
    // that the keys reach it.
    contentItem: Item {
        focus: true
        Keys.onReturnPressed: okButton.clicked()
        Keys.onEnterPressed: okButton.clicked()
        SvgIcon {
            x: 24
            y: 24
            width: 24
            height: 24
            source: "qrc:/images/tip.svg"
        }
        Text {
            objectName: "tipDialogTitle"
            x: 58
            y: 24
            height: 24
            width: parent.width - x - 52
            verticalAlignment: Text.AlignVCenter
            text: root.title !== "" ? root.title : "提示"
            elide: Text.ElideRight
            font.family: theme.fontFamily
            font.pixelSize: theme.FONT_LARGE
            font.bold: true
            color: "#233033"
        }
        IconButton {
            anchors.right: parent.right
            anchors.rightMargin: 12
            y: 20
            source: "qrc:/images/close.svg"
            tooltip: "关闭"
            onClicked: root.close()
        }
        Flickable {
            x: 58
            y: 58
            width: parent.width - x - 24
            height: parent.height - y - 60
            contentHeight: content.height
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            T.ScrollBar.vertical: VerticalScrollBar {}
            Text {
                id: content
                objectName: "tipDialogText"
                width: parent.width - 8
                text: root.tipContent
                wrapMode: Text.WrapAnywhere
                font.family: theme.fontFamily
                font.pixelSize: theme.FONT_REGULAR
                color: "#475466"
            }
        }
        CustomButton {
            id: okButton
            objectName: "tipDialogOkButton"
            anchors.right: parent.right
            anchors.rightMargin: 20
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 16
            text: root.okText
            onClicked: {
                root.okClicked()
                root.close()
            }
        }
    }
}

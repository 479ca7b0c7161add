import QtQuick 2.15
import QtQuick.Templates 2.15 as T
import QtQuick.Layouts 1.15
import QtQuick.Window 2.15

// A modal dialog: a header with the title and a close button (drag it to
// move the dialog), the content (the children you declare) and a footer with
// OK and cancel (and an optional "恢复默认" button at the left).
//
// OK emits okClicked(). Without `okHandle` the dialog then closes; with
// `okHandle` set to a function, that function runs and decides (call close()
// when the input is good). Set width and height; centred in the window.
//
// Keys: Esc cancels. Enter presses a focused button; anywhere else (a check
// box too) it is OK while OK is enabled, so fields need no Enter handling.
// A multi-line field keeps Enter as a line break: it takes the key first.
T.Popup {
    id: root
    property string title: ""
    property var okHandle: null
    property bool okBtnEnable: true
    property bool headerVisible: true
    property bool footerVisible: true
    property bool cancelBtnVisible: true
    property bool resetBtnVisible: false
    property string okText: "确定"
    property string cancelText: "取消"
    property string resetText: "恢复默认"
    property real radius: 8
    default property alias dialogContent: body.data

    signal okClicked()
    signal cancelClicked()
    signal resetClicked()

    function accept() {
        if (!okBtnEnable)
            return
        // A number or time typed but not confirmed yet is handed over first,
        // as when its field loses the focus; the focus stays where it is.
        var editing = body.Window.activeFocusItem
        if (holds(editing) && typeof editing.editingFinished === "function")
            editing.editingFinished()
        if (!okBtnEnable)
            return
        okClicked()
        if (typeof okHandle === "function")
            okHandle()
        else
            close()
    }
    // Whether `item` is part of this dialog's content (not of the page below).
    function holds(item) {
        for (var i = item; i; i = i.parent) {
            if (i === root.contentItem)
                return true
        }
        return false
    }
    function enterPressed() {
        var focused = body.Window.activeFocusItem
        // On a check box Enter is OK, as in desktop dialogs; other buttons
        // are pressed, and a tab segment shows its tab.
        var checkStyle = focused instanceof T.CheckBox || focused instanceof T.Switch
                || focused instanceof T.RadioButton
        if (focused instanceof T.AbstractButton && !checkStyle) {
            if (focused.checkable && !focused.checked)
                focused.toggle()
            focused.clicked()
        } else if (footerVisible) {
            accept()
        }
    }
    function reject() {
        cancelClicked()
        close()
    }

    parent: T.Overlay.overlay
    x: parent ? Math.round((parent.width - width) / 2) : 0
    y: parent ? Math.round((parent.height - height) / 2) : 0
    width: 480
    height: 320
    modal: true
    focus: true
    padding: 0
    closePolicy: T.Popup.CloseOnEscape
    font.family: theme.fontFamily
    font.pixelSize: theme.FONT_REGULAR

    T.Overlay.modal: ModalDim {}
    background: Item {
        SoftShadow {
            anchors.fill: parent
            radius: root.radius
            spread: 10
            strength: 0.22
            offsetY: 2
        }
        Rectangle {
            anchors.fill: parent
            radius: root.radius
            color: "#FFFFFF"
        }
    }
    contentItem: ColumnLayout {
        spacing: 0
        // Keys reach the handlers below also when no field has the focus.
        focus: true
        Keys.onReturnPressed: root.enterPressed()
        Keys.onEnterPressed: root.enterPressed()
        Item {
            objectName: "dialogHeader"
            visible: root.headerVisible
            Layout.fillWidth: true
            Layout.preferredHeight: 52
            DragDialogMouseArea {
                anchors.fill: parent
                target: root
            }
            Text {
                anchors.left: parent.left
                anchors.leftMargin: 20
                anchors.right: closeButton.left
                anchors.verticalCenter: parent.verticalCenter
                text: root.title
                elide: Text.ElideRight
                font.family: theme.fontFamily
                font.pixelSize: theme.FONT_LARGE
                font.bold: true
                color: "#17233D"
            }
            IconButton {
                id: closeButton
                objectName: "dialogCloseButton"
                anchors.right: parent.right
                anchors.rightMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                source: "qrc:/images/close.svg"
                tooltip: "关闭"
                onClicked: root.reject()
            }
            Rectangle {
                anchors.bottom: parent.bottom
                width: parent.width
                height: 1
                color: "#EBEEF5"
            }
        }
        Item {
            id: body
            Layout.fillWidth: true
            Layout.fillHeight: true
        }
        Item {
            objectName: "dialogFooter"
            visible: root.footerVisible
            Layout.fillWidth: true
            Layout.preferredHeight: 64
            Rectangle {
                anchors.top: parent.top
                width: parent.width
                height: 1
                color: "#EBEEF5"
            }
            CustomButton {
                objectName: "dialogResetButton"
                anchors.left: parent.left
                anchors.leftMargin: 20
                anchors.verticalCenter: parent.verticalCenter
                visible: root.resetBtnVisible
                primary: false
                text: root.resetText
                onClicked: root.resetClicked()
            }
            Row {
                anchors.right: parent.right
                anchors.rightMargin: 20
                anchors.verticalCenter: parent.verticalCenter
                spacing: 12
                CustomButton {
                    objectName: "dialogCancelButton"
                    visible: root.cancelBtnVisible
                    primary: false
                    text: root.cancelText
                    onClicked: root.reject()
                }
                CustomButton {
                    objectName: "dialogOkButton"
                    enabled: root.okBtnEnable
                    text: root.okText
                    onClicked: root.accept()
                }
            }
        }
    }
}

import QtQuick 2.15
import QtQuick.Controls 2.15
import "../controls"

// The countdowns of countdownListModel, with the editor and quick creation.
PageView {
    id: page
    objectName: "countdownPage"
    bgColor: "#F4F5F9"

    // The editor and the templates hold most of the page's controls: they are
    // built when first needed, not at start.
    function editorDialog() {
        editorLoader.active = true
        return editorLoader.item.dialog
    }
    function templatesDialog() {
        templatesLoader.active = true
        return templatesLoader.item.dialog
    }

    // Deleting asks first; the question names the countdown.
    function askToDelete(index, uuid, name) {
        deleteLoader.active = true
        var dialog = deleteLoader.item
        dialog.row = index
        dialog.uuid = uuid
        dialog.name = name
        dialog.open()
    }

    function addCountdown() {
        var editor = editorDialog()
        editor.newUseInfo = false
        editor.updateInfo = false
        editor.open()
    }
    // `m`: the row's roles as a delegate sees them.
    function editCountdown(index, m) {
        var duration = countdownEditor.splitDuration(m.durationSeconds)
        var editor = editorDialog()
        editor.newUseInfo = false
        editor.updateInfo = true
        editor.row = index
        editor.uuid = m.uuid
        editor.initTitle = m.name
        editor.initDate = m.date
        editor.initCreateDate = m.createDate
        editor.initPos = m.winIndex
        editor.initTimePoint = m.timePoint
        editor.initShowPopup = m.showPopup
        editor.initPlaySound = m.playSound
        editor.initAdvanceMinutes = m.advanceMinutes
        editor.initStartTimeType = m.startTimeType
        editor.initCustomStartDate = m.customStartDate
        editor.initDurationDays = duration[0]
        editor.initDurationHours = duration[1]
        editor.initDurationMinutes = duration[2]
        editor.initDurationSeconds = duration[3]
        editor.initEndTimeType = m.endTimeType
        editor.chooseColor = m.fontColor ? m.fontColor : "#ffffff"
        editor.chooseFontSize = m.fontSize > 0 ? m.fontSize : 39
        editor.initDisplayModes = m.displayModes ? m.displayModes : ["0"]
        editor.initFontFamily = m.fontFamily ? m.fontFamily : "系统默认"
        editor.initCustomFontPath = m.customFontPath ? m.customFontPath : ""
        editor.initBackgroundOpacity = m.backgroundOpacity >= 0 ? m.backgroundOpacity : 12
        editor.initBackgroundColor = m.backgroundColor ? m.backgroundColor : "#000000"
        editor.open()
    }

    Row {
        id: buttonRow
        objectName: "countdownButtonRow"
        anchors.horizontalCenter: parent.horizontalCenter
        height: 64
        spacing: 16
        IconTextButton {
            objectName: "addCountdownButton"
            anchors.verticalCenter: parent.verticalCenter
            text: "添加倒计时"
            source: "qrc:/images/addcountdown.svg"
            onClicked: page.addCountdown()
        }
        IconTextButton {
            objectName: "quickCreateButton"
            anchors.verticalCenter: parent.verticalCenter
            primary: false
            text: "快速创建"
            source: "qrc:/images/plus.svg"
            onClicked: page.templatesDialog().open()
        }
    }

    Rectangle {
        id: panel
        objectName: "countdownPanel"
        anchors.top: buttonRow.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.leftMargin: 20
        anchors.rightMargin: 20
        anchors.bottomMargin: 20
        radius: 8
        color: "#FFFFFF"

        ListView {
            id: list
            objectName: "countdownList"
            anchors.fill: parent
            anchors.margins: 6
            clip: true
            model: countdownListModel
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: VerticalScrollBar {}
            delegate: Item {
                id: rowItem
                objectName: "countdownRow" + index
                width: ListView.view.width
                height: 74

                Rectangle {
                    id: icon
                    x: 16
                    anchors.verticalCenter: parent.verticalCenter
                    width: 40
                    height: 40
                    radius: 20
                    color: "#D1DEF0"
                    opacity: model.isNoticed ? 0.3 : 1.0
                    SvgIcon {
                        anchors.centerIn: parent
                        width: 24
                        height: 24
                        source: "qrc:/images/countdownitem.svg"
                    }
                }
                Column {
                    anchors.left: icon.right
                    anchors.leftMargin: 14
                    anchors.right: rowButtons.left
                    anchors.rightMargin: 16
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 6
                    CustomText {
                        objectName: "rowName"
                        width: parent.width
                        text: model.name
                        font.pixelSize: 18
                        opacity: model.isNoticed ? 0.5 : 1.0
                    }
                    CustomText {
                        objectName: "rowDates"
                        width: parent.width
                        text: "创建日期: " + model.createDate + "   " + "到期日期:  " + model.date
                              + (model.hasTimePoint ? " " + model.timePoint : "")
                        font.pixelSize: 12
                        color: "#8b919e"
                    }
                }
                Row {
                    id: rowButtons
                    anchors.right: parent.right
                    anchors.rightMargin: 12
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 4
                    RowButton {
                        objectName: "showButton"
                        text: model.actualVisibility ? "隐 藏" : "显 示"
                        onClicked: countdownListModel.showCountDown(index, model.uuid, !model.actualVisibility)
                    }
                    RowButton {
                        objectName: "deleteButton"
                        text: "删 除"
                        onClicked: page.askToDelete(index, model.uuid, model.name)
                    }
                    RowButton {
                        objectName: "editButton"
                        text: "编 辑"
                        onClicked: page.editCountdown(index, model)
                    }
                }
                Rectangle {
                    anchors.bottom: parent.bottom
                    x: 16
                    width: parent.width - 32
                    height: 1
                    color: "#F0F1F5"
                    visible: index < list.count - 1
                }
            }
        }
        Text {
            objectName: "emptyText"
            anchors.centerIn: parent
            visible: list.count === 0
            text: "请添加倒计时"
            opacity: 0.4
            font.family: theme.fontFamily
            font.pixelSize: theme.FONT_LARGE
            color: "#17233D"
        }
    }

    Loader {
        id: deleteLoader
        active: false
        sourceComponent: CustomDialog {
            id: deleteDialog
            property int row: -1
            property string uuid: ""
            property string name: ""
            objectName: "deleteCountdownDialog"
            title: "删除倒计时"
            width: 420
            height: 210
            okText: "删除"
            onOkClicked: countdownListModel.deleteCountDown(row, uuid)
            Text {
                objectName: "deleteQuestion"
                anchors.fill: parent
                anchors.leftMargin: 24
                anchors.rightMargin: 24
                anchors.topMargin: 12
                text: "确定删除倒计时“" + deleteDialog.name + "”吗？删除后不能恢复。"
                wrapMode: Text.Wrap
                maximumLineCount: 3
                elide: Text.ElideRight
                font.family: theme.fontFamily
                font.pixelSize: theme.FONT_REGULAR
                color: "#475466"
            }
        }
    }

    // By address, so that not even their types are read at start.
    Loader {
        id: editorLoader
        active: false
        source: "qrc:/qml/dialogs/AddCountdownDialogHost.qml"
    }
    Loader {
        id: templatesLoader
        active: false
        source: "qrc:/qml/dialogs/ChooseCommonCountdonwDialogHost.qml"
    }

    component RowButton: AbstractButton {
        id: button
        implicitWidth: 56
        implicitHeight: 30
        hoverEnabled: true
        font.family: theme.fontFamily
        font.pixelSize: theme.FONT_REGULAR
        contentItem: Text {
            text: button.text
            font: button.font
            color: button.down ? "#2F63AA" : (button.hovered ? "#4C8AF0" : "#3A75C6")
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
        background: Rectangle {
            radius: 4
            color: button.hovered ? "#ECF3FE" : "transparent"
        }
    }
}

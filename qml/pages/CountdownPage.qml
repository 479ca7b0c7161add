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
            // The rows are plain items with constant geometry: a row is built
            // for every line that scrolls into view, so it must be cheap.
            delegate: Item {
                id: rowItem
                objectName: "countdownRow" + index
                width: list.width
                height: 74

                Rectangle {
                    x: 16
                    y: 17
                    width: 40
                    height: 40
                    radius: 20
                    color: "#D1DEF0"
                    opacity: model.isNoticed ? 0.3 : 1.0
                    // One decoded picture shared by every row (the pixmap
                    // cache keys on source and size).
                    Image {
                        x: 8
                        y: 8
                        width: 24
                        height: 24
                        sourceSize.width: 24
                        sourceSize.height: 24
                        source: "qrc:/images/countdownitem.svg"
                    }
                }
                Item {
                    id: texts
                    property alias hover: textHover
                    property alias name: nameText
                    property alias dates: datesText
                    x: 70
                    width: parent.width - 274
                    height: nameText.height + 6 + datesText.height
                    anchors.verticalCenter: parent.verticalCenter
                    Text {
                        id: nameText
                        objectName: "rowName"
                        width: parent.width
                        text: model.name
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        verticalAlignment: Text.AlignVCenter
                        font.family: theme.fontFamily
                        font.pixelSize: 18
                        color: "#17233D"
                        opacity: model.isNoticed ? 0.5 : 1.0
                    }
                    Text {
                        id: datesText
                        objectName: "rowDates"
                        y: nameText.height + 6
                        width: parent.width
                        text: "创建日期: " + model.createDate + "   " + "到期日期:  " + model.date
                              + (model.hasTimePoint ? " " + model.timePoint : "")
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        verticalAlignment: Text.AlignVCenter
                        font.family: theme.fontFamily
                        font.pixelSize: 12
                        color: "#8b919e"
                    }
                    // A cut text shows in full in the page's one tooltip.
                    HoverHandler {
                        id: textHover
                        onHoveredChanged: {
                            if (hovered)
                                page.hoveredTexts = texts
                            else if (page.hoveredTexts === texts)
                                page.hoveredTexts = null
                        }
                    }
                }
                // The three text buttons share one mouse area; a button is
                // 56 px wide with 4 px between them.
                Rectangle {
                    x: buttons.x + 60 * buttons.hot
                    y: buttons.y
                    width: 56
                    height: 30
                    radius: 4
                    color: "#ECF3FE"
                    visible: buttons.hot >= 0
                }
                RowButtonText {
                    objectName: "showButton"
                    x: buttons.x
                    text: model.actualVisibility ? "隐 藏" : "显 示"
                    color: buttons.colorOf(0)
                }
                RowButtonText {
                    objectName: "deleteButton"
                    x: buttons.x + 60
                    text: "删 除"
                    color: buttons.colorOf(1)
                }
                RowButtonText {
                    objectName: "editButton"
                    x: buttons.x + 120
                    text: "编 辑"
                    color: buttons.colorOf(2)
                }
                MouseArea {
                    id: buttons
                    // The button under the pointer, -1 over a gap or outside.
                    readonly property int hot: containsMouse ? buttonAt(mouseX, mouseY) : -1
                    property int pressedButton: -1
                    function buttonAt(x, y) {
                        if (x < 0 || x >= width || y < 0 || y >= height || x % 60 >= 56)
                            return -1
                        return Math.floor(x / 60)
                    }
                    function colorOf(button) {
                        if (hot !== button)
                            return "#3A75C6"
                        return pressedButton === button ? "#2F63AA" : "#4C8AF0"
                    }
                    x: parent.width - 188
                    y: 22
                    width: 176
                    height: 30
                    hoverEnabled: true
                    onPressed: pressedButton = buttonAt(mouse.x, mouse.y)
                    onCanceled: pressedButton = -1
                    // A click counts where the press and the release are on the same button.
                    onReleased: {
                        var button = pressedButton
                        pressedButton = -1
                        if (button < 0 || button !== buttonAt(mouse.x, mouse.y))
                            return
                        if (button === 0)
                            countdownListModel.showCountDown(index, model.uuid, !model.actualVisibility)
                        else if (button === 1)
                            page.askToDelete(index, model.uuid, model.name)
                        else
                            page.editCountdown(index, model)
                    }
                }
                Rectangle {
                    y: 73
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

    component RowButtonText: Text {
        y: 22
        width: 56
        height: 30
        textFormat: Text.PlainText
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        font.family: theme.fontFamily
        font.pixelSize: theme.FONT_REGULAR
    }

    // The row text under the pointer (see the rows' HoverHandler) and, when
    // it is cut, the text the tooltip shows; the tooltip is built on first use.
    property Item hoveredTexts: null
    readonly property Item tipTarget: {
        if (!hoveredTexts)
            return null
        var t = hoveredTexts.hover.point.position.y < hoveredTexts.dates.y ? hoveredTexts.name
                                                                          : hoveredTexts.dates
        return t.truncated ? t : null
    }
    onTipTargetChanged: if (tipTarget) tipLoader.active = true
    Loader {
        id: tipLoader
        active: false
        sourceComponent: CustomTooltip {
            objectName: "countdownRowTooltip"
            parent: page.tipTarget ? page.tipTarget : page
            visible: page.tipTarget !== null
            text: page.tipTarget ? page.tipTarget.text : ""
        }
    }
}

import QtQuick 2.15
import QtQuick.Controls 2.15
import "../controls"

// Adds a plan for a day, or edits one (setEditMode(true, …)); an edit keeps
// the plan's day, and the status is changed in the list, not here.
CustomDialog {
    id: root
    objectName: "addPlanDialog"

    property bool editMode: false
    property int editRow: -1
    property var editId: -1
    property int maxNameLength: 50
    property date selectedDate: new Date()
    property int planStatus: 0
    property int progressPercent: 0
    readonly property var statusTexts: ["未开始", "进行中", "已完成"]
    readonly property var statusIcons: ["qrc:/images/check_nogou.svg", "qrc:/images/check_bangou.svg",
                                        "qrc:/images/check_yougou.svg"]

    signal submit(bool isEdit, int row, var id, string name, date scheduledDate, int status, int progress)

    function setEditMode(isEdit, row, id, name, scheduledDate, status, progress) {
        editMode = isEdit
        editRow = row
        editId = id
        nameField.text = name ? name : ""
        selectedDate = scheduledDate
        planStatus = status >= 0 && status <= 2 ? status : 0
        progressPercent = progress
        progressSpin.value = progress
        title = isEdit ? "编辑计划" : "添加计划"
    }

    title: "添加计划"
    width: 450
    height: 460
    okBtnEnable: nameField.text.trim() !== ""
    okHandle: function() {
        close()
        submit(editMode, editRow, editId, nameField.text.trim(), selectedDate, planStatus, progressSpin.value)
    }
    onOpened: nameField.forceActiveFocus()

    Column {
        anchors.fill: parent
        anchors.margins: 20
        spacing: 16

        Column {
            width: parent.width
            spacing: 8
            Caption { text: "计划名称" }
            Row {
                width: parent.width
                spacing: 10
                CustomTextField {
                    id: nameField
                    objectName: "planNameField"
                    width: parent.width - planCounter.width - parent.spacing
                    placeholderText: "请输入计划名称"
                    maximumLength: root.maxNameLength
                }
                Text {
                    id: planCounter
                    objectName: "planNameCounter"
                    anchors.verticalCenter: parent.verticalCenter
                    width: 40
                    text: nameField.length + "/" + root.maxNameLength
                    font.family: theme.fontFamily
                    font.pixelSize: 12
                    color: nameField.length > 40 ? "#E74C3C" : "#7F8C8D"
                }
            }
        }
        Column {
            spacing: 8
            Caption { text: "计划日期" }
            IconTextButton {
                id: dateButton
                objectName: "planDialogDateButton"
                // A plan keeps its day: a day picked in an edit would be dropped.
                enabled: !root.editMode
                width: 135
                height: 32
                primary: false
                source: "qrc:/images/calendar.svg"
                text: Qt.formatDate(root.selectedDate, "yyyy/MM/dd")
                onClicked: {
                    calendar.selectedDate = root.selectedDate
                    calendar.open()
                }
                CustomCalendarPopup {
                    id: calendar
                    objectName: "planDialogCalendar"
                    y: dateButton.height + 4
                    onDateSelected: root.selectedDate = date
                }
            }
        }
        Column {
            spacing: 8
            Caption { text: "计划状态" }
            Row {
                spacing: 8
                SvgIcon {
                    objectName: "planDialogStatusBox"
                    anchors.verticalCenter: parent.verticalCenter
                    width: 24
                    height: 24
                    enabled: false
                    opacity: 0.4
                    source: root.statusIcons[root.planStatus]
                }
                Text {
                    objectName: "planDialogStatusText"
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.statusTexts[root.planStatus]
                    font.family: theme.fontFamily
                    font.pixelSize: theme.FONT_REGULAR
                    color: "#2C3E50"
                }
            }
        }
        Column {
            spacing: 8
            Caption { text: "计划进度" }
            Row {
                spacing: 8
                CustomSpinBox {
                    id: progressSpin
                    objectName: "planProgressSpin"
                    width: 120
                    height: 32
                    from: 0
                    to: 100
                    onValueModified: root.progressPercent = value
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: "%"
                    font.family: theme.fontFamily
                    font.pixelSize: theme.FONT_REGULAR
                    color: "#2C3E50"
                }
            }
        }
    }

    component Caption: Text {
        font.family: theme.fontFamily
        font.pixelSize: 14
        font.bold: true
        color: "#2C3E50"
    }
}

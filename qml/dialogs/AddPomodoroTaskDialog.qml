import QtQuick 2.15
import QtQuick.Controls 2.15
import "../controls"

// The task editor: adds a task or edits one (setEditMode). The page forwards
// its two signals to pomodoroTaskListModel.
CustomDialog {
    id: root
    objectName: "addPomodoroTaskDialog"

    property bool isEditMode: false
    property int editIndex: -1
    property string editTaskUuid: ""
    property int maxTaskNameLength: 20

    signal taskAdded(string name, int duration, string description)
    signal taskUpdated(int index, string taskUuid, string name, int duration, string description)

    function setEditMode(editMode, index, taskUuid, name, duration, description) {
        isEditMode = editMode
        editIndex = editMode ? index : -1
        editTaskUuid = editMode ? taskUuid : ""
        nameField.text = editMode ? name : ""
        durationSpin.value = editMode && duration > 0 ? duration : 25
        descriptionField.text = editMode ? description : ""
    }
    function submit() {
        if (isEditMode)
            taskUpdated(editIndex, editTaskUuid, nameField.text, durationSpin.value, descriptionField.text)
        else
            taskAdded(nameField.text, durationSpin.value, descriptionField.text)
        close()
    }

    title: isEditMode ? "编辑任务" : "添加任务"
    width: 560
    height: 420
    // A name of blanks would show as nothing in the list.
    okBtnEnable: nameField.text.trim() !== "" && durationSpin.value > 0
    okHandle: function() { root.submit() }
    // Typing goes to the name at once; Enter accepts, Esc cancels (CustomDialog).
    onOpened: nameField.forceActiveFocus()

    Column {
        x: 20
        y: 20
        width: parent.width - 40
        spacing: 16

        FormRow {
            label: "名称"
            required: true
            CustomTextField {
                id: nameField
                objectName: "taskNameField"
                width: 340
                maximumLength: root.maxTaskNameLength
                placeholderText: "请输入任务名称"
            }
            UnitText {
                objectName: "taskNameCounter"
                text: nameField.text.length + "/" + root.maxTaskNameLength
            }
        }
        FormRow {
            label: "时长"
            CustomSpinBox {
                id: durationSpin
                objectName: "taskDurationSpin"
                width: 150
                from: 1
                to: 1440
                value: 25
                suffix: " 分钟"
            }
            Repeater {
                model: [5, 15, 20, 25]
                delegate: AbstractButton {
                    id: quick
                    objectName: "quickDuration" + modelData
                    width: 40
                    height: 32
                    text: String(modelData)
                    readonly property bool current: durationSpin.value === modelData
                    onClicked: durationSpin.value = modelData
                    contentItem: Text {
                        text: quick.text
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        font.family: theme.fontFamily
                        font.pixelSize: theme.FONT_REGULAR
                        color: quick.current ? "#FFFFFF" : "#17233D"
                    }
                    background: Rectangle {
                        radius: 4
                        color: quick.current ? "#3498DB" : "#F5F7FA"
                        FocusRing { control: quick }
                    }
                }
            }
        }
        FormRow {
            label: "描述"
            CustomTextField {
                id: descriptionField
                objectName: "taskDescriptionField"
                width: 400
                placeholderText: "请输入任务描述（可选）"
            }
        }
        Rectangle {
            objectName: "taskInfoBox"
            width: parent.width
            height: infoText.implicitHeight + 24
            radius: 6
            color: "#F0F6FF"
            SvgIcon {
                id: infoIcon
                x: 12
                y: 12
                width: 16
                height: 16
                source: "qrc:/images/info.svg"
            }
            Text {
                id: infoText
                anchors.left: infoIcon.right
                anchors.leftMargin: 8
                anchors.right: parent.right
                anchors.rightMargin: 12
                y: 12
                wrapMode: Text.WordWrap
                lineHeight: 1.3
                text: "番茄钟通常采用25分钟专注工作，5分钟休息的循环，每完成四个番茄钟后，进行15或20分钟的长休息。\n任务时长建议在1-120分钟之间，常用时长已提供快捷选择。"
                font.family: theme.fontFamily
                font.pixelSize: theme.FONT_SMALL
                color: "#5E6775"
            }
        }
    }
}

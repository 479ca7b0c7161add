import QtQuick 2.15
import QtQuick.Controls 2.15
import "../controls"

// The pomodoros of pomodoroListModel on the left, the selected one's tasks
// (pomodoroTaskListModel) on the right, with the two editors.
PageView {
    id: page
    objectName: "pomodoroPage"
    bgColor: "#F2F3F5"

    // The task awaiting the delete confirmation.
    property int taskToDeleteIndex: -1
    property string taskToDeleteUuid: ""

    // The editors are built when first needed, not at start.
    function pomodoroEditor() {
        pomodoroEditorLoader.active = true
        return pomodoroEditorLoader.item.dialog
    }
    function taskEditor() {
        taskEditorLoader.active = true
        return taskEditorLoader.item.dialog
    }
    function addPomodoro() {
        var editor = pomodoroEditor()
        editor.setEditMode(false, -1)
        editor.open()
    }
    function editPomodoro(index) {
        var editor = pomodoroEditor()
        editor.setEditMode(true, index)
        editor.open()
    }
    function addTask() {
        var editor = taskEditor()
        editor.setEditMode(false, -1, "", "", 25, "")
        editor.open()
    }
    function editTask(index, m) {
        var editor = taskEditor()
        editor.setEditMode(true, index, m.uuid, m.taskName, m.taskDuration, m.taskDescription)
        editor.open()
    }
    // The classic round: four focus tasks with short breaks, then a long one.
    function addCycleTasks() {
        var tasks = [["专注任务1", 25], ["休息", 5], ["专注任务2", 25], ["休息", 5],
                     ["专注任务3", 25], ["休息", 5], ["专注任务4", 25], ["长休息", 20]]
        for (var i = 0; i < tasks.length; ++i)
            pomodoroTaskListModel.addTask(tasks[i][0], tasks[i][1], "")
    }
    function askDeleteTask(index, uuid) {
        taskToDeleteIndex = index
        taskToDeleteUuid = uuid
        deleteTaskConfirm.open()
    }
    function forgetTask() {
        taskToDeleteIndex = -1
        taskToDeleteUuid = ""
    }

    Rectangle {
        id: leftPanel
        objectName: "pomodoroListPanel"
        width: 300
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        color: "#FFFFFF"
        Rectangle {
            anchors.right: parent.right
            width: 1
            height: parent.height
            color: "#ECEFF6"
        }

        ListView {
            id: pomodoroList
            objectName: "pomodoroList"
            anchors.top: parent.top
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: addPomodoroButton.top
            anchors.margins: 12
            anchors.rightMargin: 13
            spacing: 4
            clip: true
            model: pomodoroListModel
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: VerticalScrollBar {}
            delegate: Rectangle {
                id: pomodoroRow
                objectName: "pomodoroRow" + index
                width: ListView.view.width
                height: 64
                radius: 8
                color: index === pomodoroListModel.selectedIndex || rowMouse.containsMouse ? "#F2F3F5" : "transparent"

                MouseArea {
                    id: rowMouse
                    anchors.fill: parent
                    hoverEnabled: true
                    cursorShape: Qt.PointingHandCursor
                    onClicked: pomodoroListModel.selectedIndex = index
                }
                Rectangle {
                    id: rowIcon
                    x: 12
                    anchors.verticalCenter: parent.verticalCenter
                    width: 40
                    height: 40
                    radius: 8
                    color: "#D1DEF0"
                    SvgIcon {
                        anchors.centerIn: parent
                        width: 24
                        height: 24
                        source: "qrc:/images/countdownitem.svg"
                    }
                }
                Column {
                    anchors.left: rowIcon.right
                    anchors.leftMargin: 12
                    anchors.right: parent.right
                    anchors.rightMargin: 12
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 4
                    CustomText {
                        objectName: "rowName"
                        width: parent.width
                        text: model.name
                        font.pixelSize: 16
                        font.bold: true
                        color: "#2C3E50"
                    }
                    CustomText {
                        objectName: "rowTasks"
                        width: parent.width
                        text: model.tasksCount === 0 ? "无计时任务" : "共" + model.tasksCount + "个计时任务"
                        font.pixelSize: 12
                        color: "#7F8C8D"
                    }
                }
            }
        }
        IconTextButton {
            id: addPomodoroButton
            objectName: "addPomodoroButton"
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 16
            anchors.horizontalCenter: parent.horizontalCenter
            width: 200
            text: "添加番茄钟"
            source: "qrc:/images/addcountdown.svg"
            onClicked: page.addPomodoro()
        }
    }

    Item {
        id: rightArea
        anchors.left: leftPanel.right
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom

        Rectangle {
            id: titleBar
            objectName: "pomodoroTitleBar"
            width: parent.width
            height: 68
            color: "#FFFFFF"
            CustomText {
                objectName: "selectedName"
                anchors.left: parent.left
                anchors.leftMargin: 24
                anchors.right: titleButtons.left
                anchors.rightMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                text: pomodoroListModel.selectedName
                font.pixelSize: 18
                font.bold: true
                color: "#2C3E50"
            }
            Row {
                id: titleButtons
                anchors.right: parent.right
                anchors.rightMargin: 16
                anchors.verticalCenter: parent.verticalCenter
                spacing: 8
                IconButton {
                    objectName: "desktopSwitch"
                    source: pomodoroListModel.selectedWinShow ? "qrc:/images/hidedesk.svg" : "qrc:/images/showdesk.svg"
                    tooltip: pomodoroListModel.selectedWinShow ? "隐藏桌面窗口" : "显示桌面窗口"
                    onClicked: pomodoroListModel.selectedWinShow = !pomodoroListModel.selectedWinShow
                }
                IconButton {
                    id: moreButton
                    objectName: "moreButton"
                    // The white dots are for blue buttons; this one is on white.
                    source: "qrc:/images/moresettings_grey.svg"
                    tooltip: "操作"
                    onClicked: {
                        moreMenu.x = moreButton.width - moreMenu.width
                        moreMenu.y = moreButton.height + 4
                        moreMenu.open()
                    }
                    ContextMenu {
                        id: moreMenu
                        objectName: "pomodoroMoreMenu"
                        ContextMenuItem {
                            objectName: "editPomodoroItem"
                            text: "编辑番茄钟"
                            onTriggered: page.editPomodoro(pomodoroListModel.selectedIndex)
                        }
                        ContextMenuItem {
                            objectName: "deletePomodoroItem"
                            text: "删除番茄钟"
                            onTriggered: deletePomodoroConfirm.open()
                        }
                    }
                }
            }
        }

        Rectangle {
            id: taskPanel
            anchors.top: titleBar.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: taskButtons.top
            anchors.margins: 20
            radius: 8
            color: "#FFFFFF"

            ListView {
                id: taskList
                objectName: "taskList"
                anchors.fill: parent
                anchors.margins: 12
                spacing: 8
                clip: true
                model: pomodoroTaskListModel
                boundsBehavior: Flickable.StopAtBounds
                ScrollBar.vertical: VerticalScrollBar {}
                delegate: Rectangle {
                    objectName: "taskRow" + index
                    // Room for the scroll bar at the right.
                    width: ListView.view.width - 10
                    height: taskColumn.height + 24
                    radius: 8
                    border.width: 1
                    border.color: "#E9ECEF"

                    SvgIcon {
                        id: taskIcon
                        x: 14
                        y: 14
                        width: 24
                        height: 24
                        source: "qrc:/images/countdownitem.svg"
                    }
                    Column {
                        id: taskColumn
                        anchors.left: taskIcon.right
                        anchors.leftMargin: 12
                        anchors.right: taskRowButtons.left
                        anchors.rightMargin: 12
                        y: 12
                        spacing: 4
                        CustomText {
                            objectName: "taskName"
                            width: parent.width
                            text: model.taskName
                            font.pixelSize: 15
                            font.bold: true
                            color: "#2C3E50"
                        }
                        CustomText {
                            objectName: "taskDuration"
                            width: parent.width
                            text: model.taskDuration + "分钟"
                            font.pixelSize: 13
                            color: "#3A75C6"
                        }
                        CustomText {
                            objectName: "taskDescription"
                            width: parent.width
                            visible: model.taskDescription !== ""
                            text: model.taskDescription
                            font.pixelSize: 12
                            color: "#7F8C8D"
                        }
                    }
                    Row {
                        id: taskRowButtons
                        anchors.right: parent.right
                        anchors.rightMargin: 12
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 8
                        CustomButton {
                            objectName: "editTaskButton"
                            width: 64
                            primary: false
                            text: "编辑"
                            onClicked: page.editTask(index, model)
                        }
                        CustomButton {
                            objectName: "deleteTaskButton"
                            width: 64
                            bgColor: "#E74C3C"
                            hoverColor: "#F27569"
                            pressColor: "#C0392B"
                            textColor: "#FFFFFF"
                            text: "删除"
                            onClicked: page.askDeleteTask(index, model.uuid)
                        }
                    }
                }
            }
            Text {
                objectName: "emptyTasksText"
                anchors.centerIn: parent
                visible: taskList.count === 0
                text: "暂无计时任务"
                opacity: 0.4
                font.family: theme.fontFamily
                font.pixelSize: theme.FONT_LARGE
                color: "#17233D"
            }
        }

        Row {
            id: taskButtons
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 20
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 16
            IconTextButton {
                objectName: "addCycleTasksButton"
                primary: false
                text: "添加番茄周期任务"
                source: "qrc:/images/plus.svg"
                onClicked: page.addCycleTasks()
            }
            IconTextButton {
                objectName: "addTaskButton"
                text: "添加任务"
                source: "qrc:/images/addcountdown.svg"
                onClicked: page.addTask()
            }
        }
    }

    // With no pomodoro there is nothing to show but the way to add one.
    Rectangle {
        objectName: "pomodoroEmptyPanel"
        anchors.fill: parent
        visible: pomodoroList.count === 0
        color: "#FFFFFF"
        radius: page.cornerRadius
        MouseArea {
            anchors.fill: parent // keeps clicks from the page below
        }
        Column {
            anchors.centerIn: parent
            spacing: 20
            SvgIcon {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 240
                height: 160
                source: "qrc:/images/login_banner.svg"
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: "请添加番茄钟"
                opacity: 0.6
                font.family: theme.fontFamily
                font.pixelSize: theme.FONT_LARGE
                color: "#17233D"
            }
            IconTextButton {
                objectName: "emptyAddPomodoroButton"
                anchors.horizontalCenter: parent.horizontalCenter
                text: "添加番茄钟"
                source: "qrc:/images/addcountdown.svg"
                onClicked: page.addPomodoro()
            }
        }
    }

    CustomDialog {
        id: deletePomodoroConfirm
        objectName: "deletePomodoroConfirm"
        title: "确认删除"
        width: 420
        height: 200
        onOkClicked: pomodoroListModel.deletePomodoro(pomodoroListModel.selectedIndex)
        Text {
            anchors.fill: parent
            anchors.margins: 20
            wrapMode: Text.WordWrap
            verticalAlignment: Text.AlignVCenter
            text: "确定要删除这个番茄钟吗？此操作不可撤销。"
            font.family: theme.fontFamily
            font.pixelSize: theme.FONT_REGULAR
            color: "#17233D"
        }
    }
    CustomDialog {
        id: deleteTaskConfirm
        objectName: "deleteTaskConfirm"
        title: "确认删除"
        width: 420
        height: 200
        onOkClicked: {
            if (page.taskToDeleteIndex >= 0 && page.taskToDeleteUuid !== "")
                pomodoroTaskListModel.removeTask(page.taskToDeleteIndex, page.taskToDeleteUuid)
            page.forgetTask()
        }
        onCancelClicked: page.forgetTask()
        Text {
            anchors.fill: parent
            anchors.margins: 20
            wrapMode: Text.WordWrap
            verticalAlignment: Text.AlignVCenter
            text: "确定要删除这个任务吗？此操作不可撤销。"
            font.family: theme.fontFamily
            font.pixelSize: theme.FONT_REGULAR
            color: "#17233D"
        }
    }

    // By address, so that not even their types are read at start.
    Loader {
        id: pomodoroEditorLoader
        active: false
        source: "qrc:/qml/dialogs/AddPomodoroDialogHost.qml"
    }
    Loader {
        id: taskEditorLoader
        active: false
        source: "qrc:/qml/dialogs/AddPomodoroTaskDialogHost.qml"
        onLoaded: {
            item.dialog.taskAdded.connect(function(name, duration, description) {
                pomodoroTaskListModel.addTask(name, duration, description)
            })
            item.dialog.taskUpdated.connect(function(index, taskUuid, name, duration, description) {
                pomodoroTaskListModel.updateTask(index, taskUuid, name, duration, description)
            })
        }
    }
}

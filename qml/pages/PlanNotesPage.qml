import QtQuick 2.15
import QtQuick.Controls 2.15
import Qt.labs.settings 1.0
import "../controls"
import "../dialogs"

// Plan notes: the categories on the left, the selected category's plans of
// one day on the right, with the category, plan and settings dialogs.
PageView {
    id: page
    objectName: "planNotesPage"
    bgColor: "#F4F5F9"

    // The day whose plans are shown, as the list model has it: today by the
    // plan store's clock until a day is picked, and moved on at midnight.
    readonly property date selectedDate: planNoteListModel.shownDate
    readonly property var currentCategoryId: planNoteCategoryListModel.selectedId
    property string currentCategoryName: planNoteCategoryListModel.selectedName
    property int pendingDeleteCategoryIndex: -1
    property var pendingDeleteCategoryId: -1
    property int pendingDeletePlanRow: -1
    property var pendingDeletePlanId: -1
    readonly property var weekdayNames: ["星期日", "星期一", "星期二", "星期三", "星期四", "星期五", "星期六"]
    readonly property var statusTexts: ["未开始", "进行中", "已完成"]
    readonly property var statusIcons: ["qrc:/images/check_nogou.svg", "qrc:/images/check_bangou.svg",
                                        "qrc:/images/check_yougou.svg"]

    function statusText(status) {
        return statusTexts[status] !== undefined ? statusTexts[status] : statusTexts[0]
    }
    function statusIcon(status) {
        return statusIcons[status] !== undefined ? statusIcons[status] : statusIcons[0]
    }
    function showPlans() {
        planNoteListModel.changeId(planNoteCategoryListModel.selectedId)
        planNoteListModel.changeDate(selectedDate)
    }
    function openCategoryDialog(isEdit) {
        if (isEdit)
            categoryDialog.setEditMode(true, planNoteCategoryListModel.selectedIndex, currentCategoryName,
                                       currentCategoryId)
        else
            categoryDialog.setEditMode(false, -1, "", -1)
        categoryDialog.open()
    }
    function askDeleteCategory() {
        var row = planNoteCategoryListModel.selectedIndex
        if (currentCategoryId === -1 || row < 0 || row >= categoryList.count)
            return
        pendingDeleteCategoryIndex = row
        pendingDeleteCategoryId = currentCategoryId
        deleteCategoryDialog.open()
    }
    // A click on a row's status box: 0 → 1 → 2 → 0, progress following.
    function cycleStatus(index, m) {
        var next = (m.playstatus + 1) % 3
        var progress = next === 0 ? 0 : (next === 2 ? 100 : m.progressPercent)
        planNoteListModel.update(index, m.id, m.name, m.scheduledTime, next, progress)
    }
    function editPlan(index, m) {
        planDialog.setEditMode(true, index, m.id, m.name, m.scheduledTime, m.playstatus, m.progressPercent)
        planDialog.open()
    }
    function addPlan() {
        planDialog.setEditMode(false, -1, -1, "", selectedDate, 0, 0)
        planDialog.open()
    }

    Component.onCompleted: {
        // The page is built on first visit, after the first selection was made.
        categoryList.currentIndex = planNoteCategoryListModel.selectedIndex
        showPlans()
    }

    Settings {
        id: guide
        category: "PlanNotes"
        property bool firstCategoryGuideDone: false
    }

    Connections {
        target: planNoteCategoryListModel
        function onSelectedIdChanged(uuid) {
            page.currentCategoryName = planNoteCategoryListModel.selectedName
            categoryList.currentIndex = planNoteCategoryListModel.selectedIndex
            planNoteListModel.changeId(uuid)
            planNoteListModel.changeDate(page.selectedDate)
        }
        function onSelectedNameChanged() {
            page.currentCategoryName = planNoteCategoryListModel.selectedName
        }
    }
    // Categories.
    Rectangle {
        id: leftPanel
        objectName: "planCategoryPanel"
        width: 300
        height: parent.height
        color: "#FFFFFF"

        ListView {
            id: categoryList
            objectName: "planCategoryList"
            anchors.top: parent.top
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: leftButtons.top
            anchors.margins: 12
            clip: true
            spacing: 4
            model: planNoteCategoryListModel
            currentIndex: -1
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: VerticalScrollBar {}
            delegate: Rectangle {
                id: categoryRow
                objectName: "planCategoryRow" + index
                width: ListView.view.width
                height: 64
                radius: 8
                color: index === planNoteCategoryListModel.selectedIndex || rowHover.hovered ? "#F2F3F5"
                                                                                            : "transparent"
                HoverHandler { id: rowHover }
                TapHandler { onTapped: planNoteCategoryListModel.selectedIndex = index }

                Rectangle {
                    id: tile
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
                        source: "qrc:/images/category.svg"
                    }
                }
                Column {
                    anchors.left: tile.right
                    anchors.leftMargin: 12
                    anchors.right: parent.right
                    anchors.rightMargin: 12
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 4
                    CustomText {
                        objectName: "categoryName"
                        textFormat: Text.PlainText
                        width: parent.width
                        text: model.name
                        font.pixelSize: 16
                        font.bold: true
                        color: "#2C3E50"
                    }
                    CustomText {
                        objectName: "categoryCount"
                        width: parent.width
                        text: model.tasksCount === 0 ? "今日无计划任务" : "今日共" + model.tasksCount + "个计划任务"
                        font.pixelSize: 12
                        color: "#7F8C8D"
                    }
                }
            }
        }
        Row {
            id: leftButtons
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 16
            anchors.horizontalCenter: parent.horizontalCenter
            height: 36
            spacing: 12
            CustomButton {
                objectName: "planSettingsButton"
                width: 72
                height: 36
                primary: false
                text: "设置"
                onClicked: settingsDialog.open()
            }
            IconTextButton {
                objectName: "addCategoryButton"
                height: 36
                text: "添加分类"
                source: "qrc:/images/addcountdown.svg"
                onClicked: page.openCategoryDialog(false)
            }
        }
        Rectangle {
            anchors.right: parent.right
            width: 1
            height: parent.height
            color: "#ECEFF6"
        }
    }

    // Plans of the selected category and day.
    Rectangle {
        id: rightPanel
        anchors.left: leftPanel.right
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        color: "#F2F3F5"

        Rectangle {
            id: titleBar
            width: parent.width
            height: 68
            color: "#FFFFFF"
            CustomText {
                objectName: "categoryTitle"
                textFormat: Text.PlainText
                anchors.left: parent.left
                anchors.leftMargin: 24
                anchors.right: actionsButton.left
                anchors.rightMargin: 16
                anchors.verticalCenter: parent.verticalCenter
                text: page.currentCategoryName
                font.pixelSize: 24
                font.bold: true
                color: "#2C3E50"
            }
            IconTextButton {
                id: actionsButton
                objectName: "categoryActionsButton"
                anchors.right: parent.right
                anchors.rightMargin: 24
                anchors.verticalCenter: parent.verticalCenter
                height: 32
                text: "操作"
                source: "qrc:/images/moresettings.svg"
                onClicked: actionsMenu.open()

                ContextMenu {
                    id: actionsMenu
                    objectName: "categoryActionsMenu"
                    x: actionsButton.width - width
                    y: actionsButton.height + 4
                    ContextMenuItem {
                        objectName: "editCategoryItem"
                        text: "编辑分类"
                        onTriggered: page.openCategoryDialog(true)
                    }
                    ContextMenuItem {
                        objectName: "deleteCategoryItem"
                        text: "删除分类"
                        onTriggered: page.askDeleteCategory()
                    }
                }
            }
        }

        Rectangle {
            id: card
            objectName: "planCard"
            anchors.top: titleBar.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: addPlanButton.top
            anchors.margins: 20
            radius: 12
            color: "#FFFFFF"

            Item {
                id: cardHeader
                width: parent.width
                height: 60
                Text {
                    objectName: "weekdayText"
                    anchors.left: parent.left
                    anchors.leftMargin: 20
                    anchors.verticalCenter: parent.verticalCenter
                    text: page.weekdayNames[page.selectedDate.getDay()]
                    font.family: theme.fontFamily
                    font.pixelSize: 16
                    font.bold: true
                    color: "#2C3E50"
                }
                IconTextButton {
                    id: dateButton
                    objectName: "planDateButton"
                    anchors.right: parent.right
                    anchors.rightMargin: 20
                    anchors.verticalCenter: parent.verticalCenter
                    width: 135
                    height: 32
                    primary: false
                    source: "qrc:/images/calendar.svg"
                    text: Qt.formatDate(page.selectedDate, "yyyy/MM/dd")
                    onClicked: {
                        calendar.selectedDate = page.selectedDate
                        calendar.open()
                    }
                    CustomCalendarPopup {
                        id: calendar
                        objectName: "planDateCalendar"
                        x: dateButton.width - width
                        y: dateButton.height + 4
                        onClosed: planNoteListModel.changeDate(selectedDate)
                    }
                }
            }

            ListView {
                id: planList
                objectName: "planList"
                anchors.top: cardHeader.bottom
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                anchors.leftMargin: 20
                anchors.rightMargin: 20
                anchors.bottomMargin: 20
                clip: true
                spacing: 8
                model: planNoteListModel
                boundsBehavior: Flickable.StopAtBounds
                ScrollBar.vertical: VerticalScrollBar {}
                delegate: Rectangle {
                    id: planRow
                    objectName: "planRow" + index
                    width: ListView.view.width
                    height: 74
                    radius: 8
                    color: "#FFFFFF"
                    border.width: 1
                    border.color: "#E9ECEF"

                    AbstractButton {
                        id: statusBox
                        objectName: "statusBox"
                        x: 20
                        anchors.verticalCenter: parent.verticalCenter
                        width: 24
                        height: 24
                        hoverEnabled: true
                        contentItem: SvgIcon {
                            source: page.statusIcon(model.playstatus)
                        }
                        onClicked: page.cycleStatus(index, model)
                    }
                    Column {
                        anchors.left: statusBox.right
                        anchors.leftMargin: 12
                        anchors.right: planButtons.left
                        anchors.rightMargin: 16
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 6
                        CustomText {
                            objectName: "planName"
                            textFormat: Text.PlainText
                            width: parent.width
                            text: model.name
                            font.pixelSize: 14
                            font.bold: true
                            color: "#2C3E50"
                        }
                        Text {
                            objectName: "planState"
                            text: "状态:" + page.statusText(model.playstatus) + "    进度:" + model.progressPercent + "%"
                            font.family: theme.fontFamily
                            font.pixelSize: 12
                            color: "#7F8C8D"
                        }
                    }
                    Column {
                        id: planButtons
                        anchors.right: parent.right
                        anchors.rightMargin: 20
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 6
                        CustomButton {
                            objectName: "editPlanButton"
                            width: 60
                            height: 22
                            implicitWidth: 60
                            leftPadding: 0
                            rightPadding: 0
                            font.pixelSize: 12
                            primary: false
                            text: "编辑"
                            onClicked: page.editPlan(index, model)
                        }
                        CustomButton {
                            objectName: "deletePlanButton"
                            width: 60
                            height: 22
                            implicitWidth: 60
                            leftPadding: 0
                            rightPadding: 0
                            font.pixelSize: 12
                            bgColor: "#E74C3C"
                            hoverColor: "#F27569"
                            pressColor: "#C0392B"
                            text: "删除"
                            onClicked: {
                                page.pendingDeletePlanRow = index
                                page.pendingDeletePlanId = model.id
                                deletePlanDialog.open()
                            }
                        }
                    }
                }
            }
            Text {
                objectName: "planEmptyText"
                anchors.centerIn: planList
                visible: planList.count === 0
                text: "暂无计时任务"
                opacity: 0.4
                font.family: theme.fontFamily
                font.pixelSize: theme.FONT_LARGE
                color: "#17233D"
            }
        }

        CustomButton {
            id: addPlanButton
            objectName: "addPlanButton"
            anchors.right: parent.right
            anchors.rightMargin: 20
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 20
            width: 88
            height: 32
            leftPadding: 0
            rightPadding: 0
            text: "添加计划"
            onClicked: page.addPlan()
        }
    }

    // Nothing to show before the first category.
    Rectangle {
        objectName: "firstCategoryOverlay"
        anchors.fill: parent
        color: "#FFFFFF"
        visible: categoryList.count === 0
        // Keeps clicks from reaching the page below.
        MouseArea { anchors.fill: parent }
        Column {
            anchors.centerIn: parent
            spacing: 20
            SvgIcon {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 140
                height: 140
                source: "qrc:/images/login_banner.svg"
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: "请添加计划本分类"
                font.family: theme.fontFamily
                font.pixelSize: 18
                color: "#333333"
            }
            CustomButton {
                objectName: "overlayAddCategoryButton"
                anchors.horizontalCenter: parent.horizontalCenter
                width: 200
                height: 40
                text: "添加分类"
                onClicked: page.openCategoryDialog(false)
            }
        }
    }

    AddPlanNoteCategoryDialog {
        id: categoryDialog
        onSubmit: function(isEdit, row, name, id) {
            if (isEdit) {
                planNoteCategoryListModel.rename(row, id, name)
                return
            }
            var wasEmpty = categoryList.count === 0
            planNoteCategoryListModel.add(name)
            if (!wasEmpty || guide.firstCategoryGuideDone)
                return
            if (planNoteSettings.desktopDisplay !== true)
                openSettingsDialog.open()
            guide.firstCategoryGuideDone = true
        }
    }

    AddPlanDialog {
        id: planDialog
        onSubmit: function(isEdit, row, id, name, scheduledDate, status, progress) {
            if (isEdit)
                planNoteListModel.update(row, id, name, scheduledDate, status, progress)
            else
                planNoteListModel.add(name, scheduledDate, status, progress)
        }
    }

    PlanNoteSettingsDialog {
        id: settingsDialog
    }

    CustomDialog {
        id: deleteCategoryDialog
        objectName: "deleteCategoryDialog"
        title: "确认删除"
        width: 430
        height: 240
        okHandle: function() {
            if (page.pendingDeleteCategoryIndex >= 0 && page.pendingDeleteCategoryIndex < categoryList.count
                    && page.pendingDeleteCategoryId !== -1)
                planNoteCategoryListModel.remove(page.pendingDeleteCategoryIndex, page.pendingDeleteCategoryId)
            page.pendingDeleteCategoryIndex = -1
            page.pendingDeleteCategoryId = -1
            close()
        }
        onCancelClicked: {
            page.pendingDeleteCategoryIndex = -1
            page.pendingDeleteCategoryId = -1
        }
        ConfirmText { text: "删除该分类将会删除该分类下的所有计划，确定删除吗？" }
    }

    CustomDialog {
        id: deletePlanDialog
        objectName: "deletePlanDialog"
        title: "确认删除"
        width: 400
        height: 240
        okHandle: function() {
            if (page.pendingDeletePlanRow >= 0 && page.pendingDeletePlanId > 0)
                planNoteListModel.remove(page.pendingDeletePlanRow, page.pendingDeletePlanId)
            page.pendingDeletePlanRow = -1
            page.pendingDeletePlanId = -1
            close()
        }
        onCancelClicked: {
            page.pendingDeletePlanRow = -1
            page.pendingDeletePlanId = -1
        }
        ConfirmText { text: "确定要删除该计划吗？此操作不可撤销。" }
    }

    CustomDialog {
        id: openSettingsDialog
        objectName: "openSettingsDialog"
        title: "打开设置"
        width: 420
        height: 220
        okHandle: function() {
            close()
            settingsDialog.open()
        }
        ConfirmText { text: "是否打开设置页面以配置桌面显示？" }
    }

    component ConfirmText: Text {
        anchors.fill: parent
        anchors.margins: 24
        wrapMode: Text.WordWrap
        verticalAlignment: Text.AlignVCenter
        font.family: theme.fontFamily
        font.pixelSize: 16
        color: "#2C3E50"
    }
}

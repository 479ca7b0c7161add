import QtQuick 2.15
import QtQuick.Controls 2.15

// A month calendar in a pop-up. `selectedDate` is the picked day; days
// before `minimumDate` (when set) cannot be picked. A click on a day sets
// selectedDate, emits dateSelected(date) and closes the pop-up.
CustomPopup {
    id: root
    property date selectedDate: new Date()
    property var minimumDate: undefined
    property var maximumDate: undefined
    property int shownYear: selectedDate.getFullYear()
    property int shownMonth: selectedDate.getMonth()   // 0 = January
    readonly property var weekdayNames: ["日", "一", "二", "三", "四", "五", "六"]

    signal dateSelected(date date)

    function dayKey(d) {
        return d.getFullYear() * 10000 + d.getMonth() * 100 + d.getDate()
    }
    function selectable(d) {
        if (minimumDate instanceof Date && !isNaN(minimumDate) && dayKey(d) < dayKey(minimumDate))
            return false
        if (maximumDate instanceof Date && !isNaN(maximumDate) && dayKey(d) > dayKey(maximumDate))
            return false
        return true
    }
    function showMonth(year, month) {
        var d = new Date(year, month, 1)
        shownYear = d.getFullYear()
        shownMonth = d.getMonth()
    }
    // The day shown in cell `cell` (0-41) of the grid, Sunday first.
    function cellDate(cell) {
        var first = new Date(shownYear, shownMonth, 1)
        return new Date(shownYear, shownMonth, 1 - first.getDay() + cell)
    }

    width: 292
    height: 316
    padding: 14
    onAboutToShow: showMonth(selectedDate.getFullYear(), selectedDate.getMonth())

    contentItem: Column {
        spacing: 6
        Item {
            width: parent.width
            height: 30
            IconButton {
                objectName: "previousMonth"
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                width: 28
                height: 28
                iconSize: 16
                source: "qrc:/images/arrow_left.svg"
                onClicked: root.showMonth(root.shownYear, root.shownMonth - 1)
            }
            Text {
                objectName: "monthTitle"
                anchors.centerIn: parent
                text: root.shownYear + "年" + (root.shownMonth + 1) + "月"
                font.family: theme.fontFamily
                font.pixelSize: theme.FONT_REGULAR
                font.bold: true
                color: "#17233D"
            }
            IconButton {
                objectName: "nextMonth"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                width: 28
                height: 28
                iconSize: 16
                source: "qrc:/images/arrow_right.svg"
                onClicked: root.showMonth(root.shownYear, root.shownMonth + 1)
            }
        }
        Row {
            Repeater {
                model: root.weekdayNames
                Text {
                    width: 264 / 7
                    height: 24
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    text: modelData
                    font.family: theme.fontFamily
                    font.pixelSize: theme.FONT_SMALL
                    color: "#8B919E"
                }
            }
        }
        Grid {
            columns: 7
            Repeater {
                model: 42
                AbstractButton {
                    id: day
                    readonly property date cellDay: root.cellDate(index)
                    readonly property bool inMonth: cellDay.getMonth() === root.shownMonth
                    readonly property bool isSelected: root.dayKey(cellDay) === root.dayKey(root.selectedDate)
                    readonly property bool isToday: root.dayKey(cellDay) === root.dayKey(new Date())
                    objectName: "day_" + root.dayKey(cellDay)
                    width: 264 / 7
                    height: 34
                    hoverEnabled: true
                    enabled: root.selectable(cellDay)
                    background: Rectangle {
                        anchors.centerIn: parent
                        width: 30
                        height: 30
                        radius: 15
                        color: day.isSelected ? "#3A75C6" : (day.hovered ? "#ECF3FE" : "transparent")
                        border.width: day.isToday && !day.isSelected ? 1 : 0
                        border.color: "#3A75C6"
                    }
                    contentItem: Text {
                        text: day.cellDay.getDate()
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        font.family: theme.fontFamily
                        font.pixelSize: theme.FONT_LSMALL
                        color: day.isSelected ? "#FFFFFF"
                                              : (!day.enabled ? "#D0D3D9" : (day.inMonth ? "#17233D" : "#A8ABB2"))
                    }
                    onClicked: {
                        root.selectedDate = cellDay
                        root.dateSelected(cellDay)
                        root.close()
                    }
                }
            }
        }
    }
}

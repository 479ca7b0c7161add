import QtQuick 2.15
import QtQuick.Controls 2.15
import "../controls"

// A day as "yyyy/MM/dd" on a button that opens a calendar below it.
IconTextButton {
    id: root
    property string dateText: ""
    property var minimumDate: undefined
    property alias calendar: calendar

    function toDate(text) {
        return Date.fromLocaleString(Qt.locale(), text, "yyyy/MM/dd")
    }

    primary: false
    implicitHeight: 32
    implicitWidth: 132
    source: "qrc:/images/calendar.svg"
    text: dateText
    onClicked: {
        var shown = toDate(dateText)
        if (!isNaN(shown))
            calendar.selectedDate = shown
        calendar.open()
    }

    CustomCalendarPopup {
        id: calendar
        objectName: root.objectName + "Calendar"
        y: root.height + 4
        margins: 8
        minimumDate: root.minimumDate
        onDateSelected: root.dateText = Qt.formatDate(date, "yyyy/MM/dd")
    }
}

import QtQuick 2.15
import QtQuick.Controls 2.15
import "../controls"

// A time of day "HH:mm:ss": a text field (typed, or read-only when `typing`
// is off, then a click opens the picker) with a clock button for the picker.
Row {
    id: root
    property alias text: field.text
    property bool typing: true
    property alias field: field
    property alias picker: picker

    function openPicker() {
        picker.setTime(field.text)
        picker.open()
    }

    spacing: 4

    CustomTextField {
        id: field
        objectName: root.objectName + "Text"
        width: 104
        readOnly: !root.typing
        placeholderText: "时:分:秒"
        validator: RegularExpressionValidator {
            regularExpression: /^([01]?[0-9]|2[0-3]):[0-5][0-9]:[0-5][0-9]$/
        }
        MouseArea {
            anchors.fill: parent
            enabled: !root.typing
            cursorShape: Qt.PointingHandCursor
            onClicked: root.openPicker()
        }
    }
    IconButton {
        objectName: root.objectName + "PickerButton"
        source: "qrc:/images/clock.svg"
        iconSize: 18
        tooltip: "选择时间"
        onClicked: root.openPicker()

        TimePickerPopup {
            id: picker
            objectName: root.objectName + "Picker"
            y: parent.height + 4
            margins: 8
            onTimeSelected: field.text = time
        }
    }
}

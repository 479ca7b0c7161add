import QtQuick 2.15
import QtQuick.Controls 2.15
import "../controls"

// A time of day "HH:mm:ss": a text field (typed as "21:30" or "9:05:00",
// kept as "HH:mm:ss"; read-only when `typing` is off, then a click opens the
// picker) with a clock button for the picker. The picker opens at the
// field's time, or at `openingTime` until the user has set one.
Row {
    id: root
    property alias text: field.text
    property bool typing: true
    property alias field: field
    property alias picker: picker
    property string openingTime: ""

    function openPicker() {
        picker.setTime(openingTime !== "" ? openingTime : field.text)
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
            regularExpression: /^([01]?[0-9]|2[0-3]):[0-5][0-9](:[0-5][0-9])?$/
        }
        onTextEdited: root.openingTime = ""
        onEditingFinished: {
            var normal = countdownEditor.normalizeTime(text)
            if (normal !== "")
                text = normal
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
            onTimeSelected: {
                root.openingTime = ""
                field.text = time
            }
        }
    }
}

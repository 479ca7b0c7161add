import QtQuick 2.15
import QtQuick.Controls 2.15

// An editable number box with - and + buttons; `suffix` is shown after the
// number (e.g. " 分钟") and ignored when typed. Use from, to and value as on
// SpinBox. A typed number becomes the value when editing finishes: Enter,
// the focus leaving, or OK of a CustomDialog.
SpinBox {
    id: root
    property string suffix: ""
    property real radius: 4

    implicitWidth: 120
    implicitHeight: 32
    editable: true
    leftPadding: 30
    rightPadding: 30
    font.family: theme.fontFamily
    font.pixelSize: theme.FONT_REGULAR
    opacity: enabled ? 1.0 : 0.55

    validator: RegularExpressionValidator {
        regularExpression: root.from < 0 ? /-?[0-9]{0,9}.*/ : /[0-9]{0,9}.*/
    }
    // SpinBox alone takes typed text only when Enter is released or the
    // focus leaves; a dialog accepting on the press would read the old value.
    function commit() {
        var typed = valueFromText(contentItem.text, locale)
        if (typed !== value) {
            value = typed
            valueModified()
        }
        // Shown as the value it became: "" or "045" turn back into "45 分钟".
        contentItem.text = Qt.binding(function() { return root.displayText })
    }

    textFromValue: function(value, locale) { return String(value) + root.suffix }
    // Digits typed before or after the unit still count: "25 分钟0" is 250.
    valueFromText: function(text, locale) {
        var trimmed = text.trim()
        var number = parseInt(trimmed.replace(/[^0-9]/g, ""), 10)
        if (isNaN(number))
            return root.value
        if (root.from < 0 && trimmed.charAt(0) === "-")
            number = -number
        return Math.max(root.from, Math.min(root.to, number))
    }

    contentItem: TextInput {
        text: root.displayText
        font: root.font
        color: "#17233D"
        selectionColor: "#B3D1FA"
        selectedTextColor: "#17233D"
        horizontalAlignment: Qt.AlignHCenter
        verticalAlignment: Qt.AlignVCenter
        readOnly: !root.editable
        validator: root.validator
        inputMethodHints: Qt.ImhDigitsOnly
        selectByMouse: true
        clip: true
        onEditingFinished: root.commit()
    }
    down.indicator: Rectangle {
        x: 1
        y: 1
        width: 28
        height: root.height - 2
        radius: root.radius
        color: root.down.pressed ? "#E1E4EA" : (root.down.hovered ? "#F2F3F5" : "transparent")
        opacity: root.value > root.from ? 1.0 : 0.4
        SvgIcon {
            anchors.centerIn: parent
            width: 14
            height: 14
            source: "qrc:/images/minus.svg"
        }
    }
    up.indicator: Rectangle {
        x: root.width - width - 1
        y: 1
        width: 28
        height: root.height - 2
        radius: root.radius
        color: root.up.pressed ? "#E1E4EA" : (root.up.hovered ? "#F2F3F5" : "transparent")
        opacity: root.value < root.to ? 1.0 : 0.4
        SvgIcon {
            anchors.centerIn: parent
            width: 14
            height: 14
            source: "qrc:/images/plus.svg"
        }
    }
    background: Rectangle {
        radius: root.radius
        color: root.enabled ? "#FFFFFF" : "#F5F7FA"
        border.width: 1
        border.color: root.activeFocus ? "#3A75C6" : (root.hovered ? "#C0C4CC" : "#DCDFE6")
    }
}

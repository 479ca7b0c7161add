import QtQuick 2.15

// One line of an editor tab: its label in a fixed column, then the controls
// declared inside it, left to right.
Row {
    id: root
    property string label: ""
    property bool required: false
    property int labelWidth: 84
    property int labelAlignment: Text.AlignLeft
    default property alias controls: controlRow.data

    spacing: 12

    Text {
        width: root.labelWidth
        height: 32
        verticalAlignment: Text.AlignVCenter
        horizontalAlignment: root.labelAlignment
        textFormat: Text.StyledText
        text: root.label + (root.required ? " <font color=\"#F56C6C\">*</font>" : "")
        font.family: theme.fontFamily
        font.pixelSize: theme.FONT_REGULAR
        color: "#17233D"
    }
    Row {
        id: controlRow
        spacing: 8
    }
}

import QtQuick 2.15
import QtQuick.Templates 2.15 as T

// A square-cornered, checkable segment button for segmented bars and tab
// headers: #3A75C6 with white text when checked, #666666 on #F5F5F5 otherwise.
// Put several in a ButtonGroup.
T.Button {
    id: root
    property color checkedColor: "#3A75C6"
    property color uncheckedColor: "#F5F5F5"
    property color checkedTextColor: "#FFFFFF"
    property color uncheckedTextColor: "#666666"

    checkable: true
    padding: 6
    horizontalPadding: 8
    spacing: 6
    implicitWidth: 100
    implicitHeight: 40
    hoverEnabled: true
    font.family: theme.fontFamily
    font.pixelSize: theme.FONT_REGULAR

    contentItem: Text {
        text: root.text
        font: root.font
        color: root.checked ? root.checkedTextColor : root.uncheckedTextColor
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }
    background: Rectangle {
        color: root.checked ? root.checkedColor : (root.hovered ? Qt.darker(root.uncheckedColor, 1.04)
                                                                : root.uncheckedColor)
        FocusRing { control: root; gap: 0 }
    }
}

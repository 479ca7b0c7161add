import QtQuick 2.15
import QtQuick.Controls 2.15

// The application's tooltip: dark, rounded, small text. Declare it inside the
// item it explains and bind `visible`, e.g.
//     CustomTooltip { visible: button.hovered; text: "关闭" }
ToolTip {
    id: root
    delay: 500
    timeout: -1
    padding: 6
    leftPadding: 10
    rightPadding: 10
    font.family: theme.fontFamily
    font.pixelSize: theme.FONT_SMALL

    contentItem: Text {
        text: root.text
        font: root.font
        color: "#FFFFFF"
        wrapMode: Text.Wrap
    }
    background: Rectangle {
        radius: 4
        color: "#303133"
        opacity: 0.92
    }
}

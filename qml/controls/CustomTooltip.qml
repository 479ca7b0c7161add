import QtQuick 2.15
import QtQuick.Templates 2.15 as T

// The application's tooltip: dark, rounded, small text. Declare it inside the
// item it explains and bind `visible`, e.g.
//     CustomTooltip { visible: button.hovered; text: "关闭" }
T.ToolTip {
    id: root
    // Centred above its parent, as the stock tooltip places itself.
    x: parent ? (parent.width - implicitWidth) / 2 : 0
    y: -implicitHeight - 3
    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            contentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             contentHeight + topPadding + bottomPadding)
    margins: 6
    closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutsideParent | T.Popup.CloseOnReleaseOutsideParent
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

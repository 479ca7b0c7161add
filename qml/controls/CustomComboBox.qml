import QtQuick 2.15
import QtQuick.Controls 2.15

// A drop-down list: 32 px high, grey border, white pop-up list with shadow.
// Use model, textRole, currentIndex and currentText as on ComboBox.
ComboBox {
    id: root
    property real radius: 4
    property int popupMaxHeight: 260

    implicitWidth: 200
    implicitHeight: 32
    leftPadding: 10
    rightPadding: 30
    hoverEnabled: true
    font.family: theme.fontFamily
    font.pixelSize: theme.FONT_REGULAR
    opacity: enabled ? 1.0 : 0.55

    contentItem: Text {
        text: root.displayText
        font: root.font
        color: "#17233D"
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }
    indicator: SvgIcon {
        x: root.width - width - 10
        y: (root.height - height) / 2
        width: 16
        height: 16
        source: "qrc:/images/arrow_down.svg"
        rotation: root.popup.visible ? 180 : 0
    }
    background: Rectangle {
        radius: root.radius
        color: root.enabled ? "#FFFFFF" : "#F5F7FA"
        border.width: 1
        border.color: root.popup.visible || root.activeFocus ? "#3A75C6"
                                                             : (root.hovered ? "#C0C4CC" : "#DCDFE6")
    }
    delegate: ItemDelegate {
        id: option
        width: root.popup.width - root.popup.leftPadding - root.popup.rightPadding
        height: 32
        hoverEnabled: true
        highlighted: root.highlightedIndex === index
        contentItem: Text {
            text: root.textRole ? (Array.isArray(root.model) ? modelData[root.textRole] : model[root.textRole])
                                : modelData
            font.family: root.font.family
            font.pixelSize: root.font.pixelSize
            font.bold: root.currentIndex === index
            color: root.currentIndex === index ? "#3A75C6" : "#17233D"
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
        }
        background: Rectangle {
            color: option.highlighted || option.hovered ? "#F2F6FC" : "transparent"
        }
    }
    popup: Popup {
        y: root.height + 4
        width: root.width
        implicitHeight: Math.min(contentItem.implicitHeight + topPadding + bottomPadding, root.popupMaxHeight)
        padding: 4
        contentItem: ListView {
            clip: true
            implicitHeight: contentHeight
            model: root.popup.visible ? root.delegateModel : null
            currentIndex: root.highlightedIndex
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: VerticalScrollBar {}
        }
        background: Item {
            SoftShadow {
                anchors.fill: parent
                radius: 4
                spread: 5
                strength: 0.12
            }
            Rectangle {
                anchors.fill: parent
                radius: 4
                color: "#FFFFFF"
                border.color: "#E4E7ED"
            }
        }
    }
}

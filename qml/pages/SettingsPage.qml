import QtQuick 2.15
import "../controls"

// The application settings (maintype 100): one white card "设置".
PageView {
    id: page
    objectName: "settingsPage"
    bgColor: "#F4F5F9"

    // Read again whenever the page is shown: the value lives in `settings`.
    function reload() {
        autoStartSwitch.checked = settings.isAutoStartEnabled()
        autoShrinkSwitch.checked = settings.isAutoShrinkEnabled()
    }
    onVisibleChanged: if (visible) reload()
    Component.onCompleted: reload()

    component SettingRow: Item {
        id: row
        property alias title: titleText.text
        property alias explanation: explanationText.text
        default property alias control: controlSlot.data
        width: parent ? parent.width : 0
        height: 64
        Column {
            anchors.left: parent.left
            anchors.right: controlSlot.left
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            spacing: 4
            Text {
                id: titleText
                width: parent.width
                elide: Text.ElideRight
                font.family: theme.fontFamily
                font.pixelSize: theme.FONT_REGULAR
                color: "#17233D"
            }
            Text {
                id: explanationText
                width: parent.width
                elide: Text.ElideRight
                font.family: theme.fontFamily
                font.pixelSize: theme.FONT_SMALL
                color: "#8B919E"
            }
        }
        Item {
            id: controlSlot
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            width: childrenRect.width
            height: childrenRect.height
        }
    }

    Rectangle {
        id: card
        objectName: "settingsCard"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 20
        height: content.height + 40
        radius: 8
        color: "#FFFFFF"

        Column {
            id: content
            x: 24
            y: 20
            width: parent.width - 48
            spacing: 8
            Text {
                text: "设置"
                font.family: theme.fontFamily
                font.pixelSize: 18
                font.bold: true
                color: "#333333"
            }
            Rectangle {
                width: parent.width
                height: 1
                color: "#EBEEF5"
            }
            SettingRow {
                objectName: "autoStartRow"
                title: "自动开机"
                explanation: "开机时自动启动Quellon倒计时"
                CustomSwitch {
                    id: autoStartSwitch
                    objectName: "autoStartSwitch"
                    onToggled: settings.enableAutoStart(checked)
                    // A registration that failed leaves the switch as it really is.
                    Connections {
                        target: settings
                        function onAutoStartFailed(wanted) { autoStartSwitch.checked = !wanted }
                    }
                }
            }
            SettingRow {
                // Kept for the desktop windows' edge shrinking; not offered yet.
                objectName: "autoShrinkRow"
                visible: false
                title: "桌面窗口自动收缩隐藏"
                explanation: "桌面倒计时窗口靠边后，5秒无操作自动收缩窗口"
                CustomSwitch {
                    id: autoShrinkSwitch
                    objectName: "autoShrinkSwitch"
                    onToggled: settings.enableAutoShrink(checked)
                }
            }
        }
    }
}

import QtQuick 2.15
import QtQuick.Window 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import "controls"

ApplicationWindow {
    id: mainWindow

    // 0 countdowns, 1 pomodoro, 2 plan notes, 100 settings
    property int maintype: 0
    property bool wasMaximized: false

    width: 1000
    height: 700
    title: "Quellon倒计时"
    flags: Qt.Window | Qt.FramelessWindowHint | Qt.WindowMinMaxButtonsHint
    color: "transparent"
    visible: appLifeCyle.initShowMain()

    onVisibilityChanged: {
        if (visibility === Window.Maximized)
            wasMaximized = true
        else if (visibility === Window.Windowed)
            wasMaximized = false
    }
    onClosing: function(close) {
        close.accepted = false
        mainWindow.hide()
    }

    Connections {
        target: appLifeCyle
        function onShowWin() {
            if (mainWindow.wasMaximized)
                mainWindow.showMaximized()
            else
                mainWindow.showNormal()
            mainWindow.raise()
            mainWindow.requestActivate()
        }
    }

    Rectangle {
        id: frame
        anchors.fill: parent
        anchors.margins: mainWindow.visibility === Window.Maximized ? 0 : 6
        radius: 12
        color: "#FFFFFF"
        clip: true

        RowLayout {
            anchors.fill: parent
            spacing: 0

            Rectangle {
                id: naviBar
                Layout.preferredWidth: 60
                Layout.fillHeight: true
                color: "#3A75C6"
                radius: 12

                Column {
                    anchors.top: parent.top
                    anchors.topMargin: 12
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 12

                    Image {
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: 40
                        height: 40
                        sourceSize: Qt.size(40, 40)
                        source: "qrc:/images/head.svg"
                    }
                    NaviButton {
                        objectName: "naviCountdown"
                        text: "倒计时"
                        iconSource: "qrc:/images/countdownhome.svg"
                        checked: mainWindow.maintype === 0
                        onClicked: mainWindow.maintype = 0
                    }
                    NaviButton {
                        objectName: "naviPomodoro"
                        text: "番茄钟"
                        iconSource: "qrc:/images/pomodoro.svg"
                        checked: mainWindow.maintype === 1
                        onClicked: mainWindow.maintype = 1
                    }
                    NaviButton {
                        objectName: "naviPlanNotes"
                        text: "计划本"
                        iconSource: "qrc:/images/plannotes.svg"
                        checked: mainWindow.maintype === 2
                        onClicked: mainWindow.maintype = 2
                    }
                }
                NaviButton {
                    objectName: "naviMenu"
                    anchors.bottom: parent.bottom
                    anchors.bottomMargin: 12
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "菜单"
                    iconSource: "qrc:/images/menu.svg"
                    checked: mainWindow.maintype === 100
                }
            }

            ColumnLayout {
                Layout.fillWidth: true
                Layout.fillHeight: true
                spacing: 0

                Item {
                    Layout.fillWidth: true
                    Layout.preferredHeight: 52
                    Text {
                        anchors.left: parent.left
                        anchors.leftMargin: 20
                        anchors.verticalCenter: parent.verticalCenter
                        text: "Quellon倒计时 " + appLifeCyle.getVersion()
                        font.pixelSize: 20
                        font.weight: Font.Medium
                        color: "#17233d"
                    }
                    Rectangle {
                        anchors.bottom: parent.bottom
                        width: parent.width
                        height: 1
                        color: Qt.rgba(0, 0, 0, 0.1)
                    }
                }

                StackLayout {
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    currentIndex: mainWindow.maintype === 100 ? 3 : mainWindow.maintype
                    PageView { objectName: "countdownPage" }
                    PageView { objectName: "pomodoroPage" }
                    PageView { objectName: "planNotesPage" }
                    PageView { objectName: "settingsPage" }
                }
            }
        }
    }
}

import QtQuick 2.15
import QtQuick.Window 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import Countdown 1.0
import "controls"
import "pages"

// The main window: navigation bar, title bar and the page of `maintype`.
ApplicationWindow {
    id: mainWindow

    // 0 countdowns, 1 pomodoro, 2 plan notes, 100 settings
    property int maintype: 0
    // Whether the window was maximized when it was last shown; it comes back so.
    property bool wasMaximized: false
    readonly property bool maximized: visibility === Window.Maximized
    // Room for the shadow around the frame while not maximized.
    readonly property int frameMargin: maximized ? 0 : 6
    readonly property int frameRadius: maximized ? 0 : 12

    function showAgain() {
        if (wasMaximized)
            showMaximized()
        else
            showNormal()
        raise()
        requestActivate()
    }
    // The user guide ships with the program; its dialog loads when first asked for.
    function openGuide() {
        guideLoader.active = true
        guideLoader.item.open()
    }
    // The menu is built when first opened: the start need not pay for it.
    function openMainMenu() {
        mainMenuLoader.active = true
        mainMenuLoader.item.open()
    }
    function closePopups() {
        if (mainMenuLoader.item)
            mainMenuLoader.item.close()
    }

    width: 1000
    height: 700
    minimumWidth: 760
    minimumHeight: 520
    title: "Quellon倒计时"
    flags: Qt.Window | Qt.FramelessWindowHint | Qt.WindowMinMaxButtonsHint
    color: "transparent"
    font.family: theme.fontFamily
    font.pixelSize: theme.FONT_REGULAR
    visible: appLifeCyle.initShowMain()

    onVisibilityChanged: {
        if (visibility === Window.Maximized)
            wasMaximized = true
        else if (visibility === Window.Windowed)
            wasMaximized = false
    }
    // Closing only hides the window; the application stays in the tray.
    onClosing: function(close) {
        close.accepted = false
        mainWindow.hide()
    }

    Connections {
        target: appLifeCyle
        function onShowWin() {
            mainWindow.showAgain()
        }
    }

    // The drop shadow as one nine-patch picture (WindowShadow draws it): the
    // software renderer copies it instead of filling layered rounded shapes.
    BorderImage {
        objectName: "windowShadow"
        anchors.fill: parent
        visible: !mainWindow.maximized
        source: "image://res/window-shadow"
        border { left: 18; top: 18; right: 18; bottom: 18 }
        smooth: false
    }

    Rectangle {
        id: frame
        objectName: "frame"
        anchors.fill: parent
        anchors.margins: mainWindow.frameMargin
        radius: mainWindow.frameRadius
        color: "#FFFFFF"

        // Opaque and square, so the software renderer skips what lies under
        // it: the shadow's middle and most of the rounded fill.
        Rectangle {
            anchors.fill: parent
            anchors.margins: frame.radius
            color: frame.color
        }

        Rectangle {
            id: naviBar
            objectName: "naviBar"
            width: 60
            height: parent.height
            radius: frame.radius
            color: "#3A75C6"
            // squares the right-hand corners
            Rectangle {
                anchors.right: parent.right
                width: parent.radius
                height: parent.height
                color: parent.color
            }

            SvgIcon {
                objectName: "headImage"
                anchors.horizontalCenter: parent.horizontalCenter
                y: 12
                width: 40
                height: 40
                source: "qrc:/images/head.svg"
            }
            Column {
                anchors.horizontalCenter: parent.horizontalCenter
                y: 72
                spacing: 8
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
                id: menuButton
                objectName: "naviMenu"
                anchors.bottom: parent.bottom
                anchors.bottomMargin: 12
                anchors.horizontalCenter: parent.horizontalCenter
                text: "菜单"
                iconSource: "qrc:/images/menu.svg"
                checked: mainWindow.maintype === 100
                onClicked: mainWindow.openMainMenu()

                Loader {
                    id: mainMenuLoader
                    active: false
                    sourceComponent: MainMenu {
                        objectName: "mainMenu"
                        x: 4
                        y: -height - 6
                        onSettingsRequested: mainWindow.maintype = 100
                        onGuideRequested: mainWindow.openGuide()
                    }
                }
            }
        }

        TitleBar {
            id: titleBar
            objectName: "titleBar"
            anchors.left: naviBar.right
            anchors.right: parent.right
            anchors.top: parent.top
            height: 52
            title: "Quellon倒计时 " + appLifeCyle.getVersion()
            normalMargin: 6
            onFeedbackClicked: ProductLinks.open(ProductLinks.feedbackPage)
        }

        StackLayout {
            id: pages
            objectName: "pages"
            anchors.left: naviBar.right
            anchors.right: parent.right
            anchors.top: titleBar.bottom
            anchors.bottom: parent.bottom
            currentIndex: mainWindow.maintype === 100 ? 3 : mainWindow.maintype
            // Pages other than the first are loaded, by address, when first
            // opened, so the start pays only for what it shows.
            onCurrentIndexChanged: {
                if (currentIndex > 0)
                    children[currentIndex].active = true
            }
            CountdownPage {
                cornerRadius: frame.radius
            }
            PageLoader {
                source: "qrc:/qml/pages/PomodoroTimerPage.qml"
            }
            PageLoader {
                source: "qrc:/qml/pages/PlanNotesPage.qml"
            }
            PageLoader {
                source: "qrc:/qml/pages/SettingsPage.qml"
            }
        }
    }

    Loader {
        id: guideLoader
        objectName: "guideLoader"
        active: false
        source: "qrc:/qml/dialogs/UserGuideDialog.qml"
    }
    // A web address the system could not open: the user gets it to copy.
    Loader {
        id: linkFailedLoader
        active: false
        sourceComponent: CustomTipDialog {
            objectName: "linkFailedTip"
            title: "无法打开网页"
        }
    }
    Connections {
        target: ProductLinks
        function onOpenFailed(url) {
            linkFailedLoader.active = true
            linkFailedLoader.item.tipContent = "没有找到可以打开网页的浏览器，请在浏览器中打开：\n" + url
            linkFailedLoader.item.open()
        }
    }

    // A page loaded on first use; it gets the frame's corner radius.
    component PageLoader: Loader {
        active: false
        onLoaded: item.cornerRadius = Qt.binding(function() { return frame.radius })
    }
}

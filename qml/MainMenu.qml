import QtQuick 2.15
import Countdown 1.0
import "controls"

// The menu of the navigation bar's "菜单" button.
ContextMenu {
    id: menu
    menuWidth: 110

    signal settingsRequested()
    signal guideRequested()

    ContextMenuItem {
        objectName: "menuLatestVersion"
        text: "最新版本"
        onTriggered: ProductLinks.open(ProductLinks.homePage)
    }
    ContextMenuItem {
        objectName: "menuGuide"
        text: "使用说明"
        onTriggered: menu.guideRequested()
    }
    ContextMenuItem {
        objectName: "menuSettings"
        text: "设置"
        onTriggered: menu.settingsRequested()
    }
}

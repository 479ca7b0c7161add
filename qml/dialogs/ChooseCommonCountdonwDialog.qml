import QtQuick 2.15
import QtQuick.Controls 2.15
import "../controls"

// Quick creation: one click on a well-known date adds its countdown.
CustomDialog {
    id: root
    objectName: "chooseCommonCountdonwDialog"
    // Read when the dialog opens, so the dates follow the current day.
    property var groups: []

    function create(title, date) {
        close()
        countdownListModel.addCountDown(title, date, "00:00:00", 0, true, false, 0, "#ffffff", 39)
    }

    title: "选择倒计时模板"
    width: 800
    height: 600
    footerVisible: false
    onAboutToShow: groups = countdownTemplates.groups()

    Flickable {
        id: flick
        anchors.fill: parent
        anchors.leftMargin: 24
        anchors.rightMargin: 12
        anchors.topMargin: 12
        anchors.bottomMargin: 12
        contentHeight: content.height + 12
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: VerticalScrollBar {}

        Column {
            id: content
            width: flick.width - 12
            spacing: 18
            Repeater {
                model: root.groups
                Column {
                    width: content.width
                    spacing: 10
                    Text {
                        text: modelData.heading
                        font.family: theme.fontFamily
                        font.pixelSize: 16
                        font.bold: true
                        color: "#17233D"
                    }
                    Grid {
                        id: grid
                        columns: 4
                        spacing: 12
                        Repeater {
                            model: modelData.buttons
                            CustomButton {
                                id: templateButton
                                objectName: "template_" + modelData.text
                                width: (content.width - grid.spacing * 3) / 4
                                height: 40
                                primary: false
                                leftPadding: 12
                                rightPadding: 12
                                enabled: modelData.date !== ""
                                text: modelData.text
                                contentItem: Item {
                                    Text {
                                        anchors.left: parent.left
                                        anchors.right: dateText.left
                                        anchors.rightMargin: 6
                                        anchors.verticalCenter: parent.verticalCenter
                                        text: templateButton.text
                                        elide: Text.ElideRight
                                        font: templateButton.font
                                        color: "#17233D"
                                    }
                                    Text {
                                        id: dateText
                                        anchors.right: parent.right
                                        anchors.verticalCenter: parent.verticalCenter
                                        text: modelData.date
                                        font.family: theme.fontFamily
                                        font.pixelSize: theme.FONT_SMALL
                                        color: "#8B919E"
                                    }
                                }
                                onClicked: root.create(modelData.title, modelData.date)
                            }
                        }
                    }
                }
            }
        }
    }
}

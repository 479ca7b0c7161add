import QtQuick 2.15
import QtQuick.Window 2.15
import QtQuick.Controls 2.15

ApplicationWindow {
    width: 1000
    height: 700
    flags: Qt.Window | Qt.FramelessWindowHint
    color: "transparent"
    visible: true
    Rectangle {
        anchors.fill: parent
        anchors.margins: 6
        radius: 12
        color: "#FFFFFF"
        Text { anchors.centerIn: parent; text: "倒计时" }
    }
}

import QtQuick 2.15

// The background of one page of the main window. `cornerRadius` rounds only
// the bottom-right corner (the page sits in the window's bottom-right
// corner; main.qml sets it while the window is not maximized).
Item {
    id: root
    property color bgColor: "#F4F5F9"
    property real cornerRadius: 0

    Rectangle {
        anchors.fill: parent
        radius: root.cornerRadius
        color: root.bgColor
    }
    // Squares the three other corners.
    Rectangle {
        width: parent.width
        height: parent.height - root.cornerRadius
        color: root.bgColor
    }
    Rectangle {
        width: parent.width - root.cornerRadius
        height: parent.height
        color: root.bgColor
    }
}

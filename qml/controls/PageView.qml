import QtQuick 2.15

// Background of one page of the main window.
Rectangle {
    property color bgColor: "#F4F5F9"
    color: bgColor
}

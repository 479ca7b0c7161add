import QtQuick 2.15
import "../controls"

// A small info icon that shows `tooltip`, explaining the control beside it.
IconButton {
    width: 24
    height: 32
    iconSize: 16
    source: "qrc:/images/info.svg"
    hoverColor: "transparent"
    pressColor: "transparent"
    focusPolicy: Qt.NoFocus
}

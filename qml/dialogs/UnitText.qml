import QtQuick 2.15

// The grey unit or range after a number field ("天", "磅    (12-300)").
Text {
    height: 32
    verticalAlignment: Text.AlignVCenter
    font.family: theme.fontFamily
    font.pixelSize: theme.FONT_REGULAR
    color: "#5E6775"
}

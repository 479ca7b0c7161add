import QtQuick 2.15

// A one-line label that elides at the right and, while the pointer is over
// it and the text is cut, shows the full text as a tooltip.
Text {
    id: root
    property bool tooltipEnabled: true

    elide: Text.ElideRight
    maximumLineCount: 1
    color: "#17233D"
    font.family: theme.fontFamily
    font.pixelSize: theme.FONT_REGULAR
    verticalAlignment: Text.AlignVCenter

    HoverHandler {
        id: hover
        enabled: root.tooltipEnabled
        // The tooltip is built at the first hover over a cut text.
        onHoveredChanged: {
            if (hovered && root.truncated)
                tipLoader.active = true
        }
    }
    Loader {
        id: tipLoader
        anchors.fill: parent
        active: false
        sourceComponent: CustomTooltip {
            visible: hover.hovered && root.truncated
            text: root.text
        }
    }
}

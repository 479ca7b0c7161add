import QtQuick 2.15

// A soft drop shadow around a rounded rectangle, made of a few translucent
// layers (works with every scene-graph backend, including software). Put it
// before the card it shadows and give it the card's geometry and radius;
// the card itself must be opaque.
Item {
    id: root
    property real radius: 0
    property int spread: 6            // how far the shadow reaches, in pixels
    property real strength: 0.16      // darkness next to the card
    property int offsetY: 1
    property color shadowColor: "#000000"

    Repeater {
        model: root.spread
        Rectangle {
            readonly property int reach: root.spread - index
            x: -reach
            y: -reach + root.offsetY
            width: root.width + 2 * reach
            height: root.height + 2 * reach
            radius: root.radius + reach
            color: Qt.rgba(root.shadowColor.r, root.shadowColor.g, root.shadowColor.b,
                           root.strength / root.spread)
        }
    }
}

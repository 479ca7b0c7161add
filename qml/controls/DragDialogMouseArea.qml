import QtQuick 2.15

// Moves a dialog or pop-up (`target`: a Popup or an Item) inside its parent
// while the left button is held and dragged; put it under the dialog's header.
MouseArea {
    id: root
    property var target: null
    property bool keepInside: true

    property point pressScene
    property point startPosition

    acceptedButtons: Qt.LeftButton

    onPressed: {
        if (!target)
            return
        pressScene = mapToItem(null, mouse.x, mouse.y)
        startPosition = Qt.point(target.x, target.y)
    }
    onPositionChanged: {
        if (!target || !pressed)
            return
        var p = mapToItem(null, mouse.x, mouse.y)
        var x = startPosition.x + p.x - pressScene.x
        var y = startPosition.y + p.y - pressScene.y
        var area = target.parent
        if (keepInside && area) {
            x = Math.max(0, Math.min(x, area.width - target.width))
            y = Math.max(0, Math.min(y, area.height - target.height))
        }
        target.x = Math.round(x)
        target.y = Math.round(y)
    }
}

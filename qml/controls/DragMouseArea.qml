import QtQuick 2.15
import QtQuick.Window 2.15

// Moves a top-level window while the left button is held and dragged (put it
// under a title bar). Dragging a maximized window first restores it and keeps
// the pointer at the same relative place; a double click toggles maximized
// and normal. Position updates are applied at most every `throttleMs` ms.
MouseArea {
    id: root
    property var window: Window.window
    property bool maximizable: true
    property int throttleMs: 40
    // The window's inner margin in its normal state (room for the shadow),
    // so the pointer lands on the same spot of the title bar after a restore.
    property real normalMargin: 0

    property real normalWidth: 0
    property point pressGlobal
    property point startPosition
    property bool dragging: false
    property point pending
    property bool hasPending: false

    acceptedButtons: Qt.LeftButton

    function isMaximized() {
        return window && window.visibility === Window.Maximized
    }
    function toggleMaximized() {
        if (!window || !maximizable)
            return
        if (isMaximized())
            window.showNormal()
        else
            window.showMaximized()
    }
    function apply(x, y) {
        window.x = Math.round(x)
        window.y = Math.round(y)
    }
    function moveTo(x, y) {
        if (throttle.running) {
            pending = Qt.point(x, y)
            hasPending = true
        } else {
            apply(x, y)
            throttle.start()
        }
    }
    function flush() {
        if (hasPending) {
            hasPending = false
            apply(pending.x, pending.y)
        }
    }

    Timer {
        id: throttle
        interval: root.throttleMs
        onTriggered: {
            if (root.hasPending) {
                root.flush()
                restart()
            }
        }
    }
    Connections {
        target: root.window
        function onWidthChanged() {
            if (root.window.visibility === Window.Windowed)
                root.normalWidth = root.window.width
        }
    }
    Component.onCompleted: if (window && window.visibility !== Window.Maximized) normalWidth = window.width

    onPressed: {
        if (!window)
            return
        pressGlobal = mapToGlobal(mouse.x, mouse.y)
        startPosition = Qt.point(window.x, window.y)
        dragging = false
    }
    onPositionChanged: {
        if (!window || !pressed)
            return
        var g = mapToGlobal(mouse.x, mouse.y)
        if (!dragging) {
            if (Math.abs(g.x - pressGlobal.x) < 3 && Math.abs(g.y - pressGlobal.y) < 3)
                return
            dragging = true
            if (isMaximized()) {
                var ratio = (pressGlobal.x - window.x) / Math.max(1, window.width)
                var offsetY = pressGlobal.y - window.y
                var width = normalWidth > 0 ? normalWidth : window.width
                window.showNormal()
                startPosition = Qt.point(pressGlobal.x - ratio * width, pressGlobal.y - offsetY - normalMargin)
            }
        }
        moveTo(startPosition.x + g.x - pressGlobal.x, startPosition.y + g.y - pressGlobal.y)
    }
    onReleased: {
        flush()
        throttle.stop()
        dragging = false
    }
    onDoubleClicked: toggleMaximized()
}

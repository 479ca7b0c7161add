import QtQuick 2.15
import QtQuick.Controls 2.15

// Hours, minutes and seconds on three wheels. setTime("HH:mm:ss") before
// open(); the mouse wheel turns a wheel by one step, a click on a value
// selects it; "确定" emits timeSelected("HH:mm:ss") and closes.
CustomPopup {
    id: root
    property int hour: 0
    property int minute: 0
    property int second: 0
    readonly property string timeText: pad(hour) + ":" + pad(minute) + ":" + pad(second)

    signal timeSelected(string time)

    function pad(n) {
        return n < 10 ? "0" + n : "" + n
    }
    // Accepts "H:mm:ss", "HH:mm:ss" or "HH:mm"; other text leaves the time alone.
    function setTime(text) {
        var match = /^(\d{1,2}):(\d{2})(?::(\d{2}))?$/.exec(String(text).trim())
        if (!match)
            return false
        var h = parseInt(match[1], 10), m = parseInt(match[2], 10), s = match[3] ? parseInt(match[3], 10) : 0
        if (h > 23 || m > 59 || s > 59)
            return false
        hour = h
        minute = m
        second = s
        if (visible)
            showValues()
        return true
    }

    width: 240
    height: 268
    padding: 12
    // The wheels follow hour/minute/second each time the pop-up opens.
    function showValues() {
        var values = [hour, minute, second]
        for (var i = 0; i < 3; ++i) {
            var wheel = wheels.itemAt(i)
            if (wheel) {
                wheel.currentIndex = values[i]
                wheel.positionViewAtIndex(values[i], Tumbler.Center)
            }
        }
    }
    onOpened: showValues()

    contentItem: Column {
        spacing: 8
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 4
            Repeater {
                model: ["时", "分", "秒"]
                Text {
                    width: 64
                    horizontalAlignment: Text.AlignHCenter
                    text: modelData
                    font.family: theme.fontFamily
                    font.pixelSize: theme.FONT_SMALL
                    color: "#8B919E"
                }
            }
        }
        Item {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 200
            height: 168
            Rectangle {
                // the band of the chosen values
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width
                height: 34
                radius: 4
                color: "#ECF3FE"
            }
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 4
                Repeater {
                    id: wheels
                    model: [24, 60, 60]
                    Tumbler {
                        id: wheel
                        objectName: ["hourWheel", "minuteWheel", "secondWheel"][index]
                        width: 60
                        height: 168
                        visibleItemCount: 5
                        model: modelData
                        // One step per notch; touchpads send smaller deltas.
                        property int wheelDelta: 0
                        function turn(steps) {
                            currentIndex = ((currentIndex + steps) % count + count) % count
                        }
                        MouseArea {
                            anchors.fill: parent
                            acceptedButtons: Qt.NoButton
                            onWheel: {
                                wheel.accepted = true
                                parent.wheelDelta += wheel.angleDelta.y
                                var steps = Math.trunc(parent.wheelDelta / 120)
                                if (steps !== 0) {
                                    parent.wheelDelta -= steps * 120
                                    parent.turn(-steps)
                                }
                            }
                        }
                        delegate: Text {
                            readonly property bool central: Tumbler.displacement > -0.5 && Tumbler.displacement < 0.5
                            objectName: "wheelValue" + modelData
                            text: root.pad(modelData)
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            font.family: theme.fontFamily
                            font.pixelSize: theme.FONT_LARGE
                            font.bold: central
                            color: central ? "#3A75C6" : "#8B919E"
                            opacity: 1.0 - Math.abs(Tumbler.displacement) / 3
                            TapHandler {
                                onTapped: wheel.currentIndex = index
                            }
                        }
                        onCurrentIndexChanged: {
                            if (!root.visible)
                                return
                            if (index === 0)
                                root.hour = currentIndex
                            else if (index === 1)
                                root.minute = currentIndex
                            else
                                root.second = currentIndex
                        }
                    }
                }
            }
        }
        Row {
            anchors.right: parent.right
            spacing: 8
            CustomButton {
                primary: false
                implicitWidth: 64
                text: "取消"
                onClicked: root.close()
            }
            CustomButton {
                objectName: "timeOkButton"
                implicitWidth: 64
                text: "确定"
                onClicked: {
                    root.timeSelected(root.timeText)
                    root.close()
                }
            }
        }
    }
}

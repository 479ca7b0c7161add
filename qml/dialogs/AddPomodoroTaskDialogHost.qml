import QtQuick 2.15

// Gives the task editor an item to live in when the page loads it on first use.
Item {
    property alias dialog: editor
    AddPomodoroTaskDialog {
        id: editor
    }
}

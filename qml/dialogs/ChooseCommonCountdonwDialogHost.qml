import QtQuick 2.15

// Gives the template dialog an item to live in when the page loads it on first use.
Item {
    property alias dialog: templates
    ChooseCommonCountdonwDialog {
        id: templates
    }
}

import QtQuick 2.15
import "../controls"

// Filled by its feature's issue; an empty page until then.
PageView {
    id: page
    objectName: "planNotesPage"
    bgColor: "#F4F5F9"
}

import QtQuick 2.15
import QtQuick.Controls 2.15
import "../controls"

// Adds a plan-note category, or renames one (setEditMode(true, …)).
CustomDialog {
    id: root
    objectName: "addPlanNoteCategoryDialog"

    property bool editMode: false
    property int editRow: -1
    property var editId: -1
    property int maxNameLength: 20

    signal submit(bool isEdit, int row, string name, var id)

    function setEditMode(isEdit, row, name, id) {
        editMode = isEdit
        editRow = row
        editId = id
        nameField.text = name ? name : ""
        title = isEdit ? "编辑分类" : "添加分类"
    }

    title: "添加分类"
    width: 380
    height: 260
    // OK with no name would do nothing: it waits for one.
    okBtnEnable: nameField.text.trim() !== ""
    okHandle: function() {
        var name = nameField.text.trim()
        if (name === "")
            return
        close()
        submit(editMode, editRow, name, editId)
    }
    onOpened: nameField.forceActiveFocus()

    Row {
        anchors.fill: parent
        anchors.margins: 16
        spacing: 10
        CustomTextField {
            id: nameField
            objectName: "categoryNameField"
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - counter.width - parent.spacing
            placeholderText: "分类名称"
            maximumLength: root.maxNameLength
        }
        Text {
            id: counter
            objectName: "categoryNameCounter"
            anchors.verticalCenter: parent.verticalCenter
            width: 40
            text: nameField.length + "/" + root.maxNameLength
            font.family: theme.fontFamily
            font.pixelSize: 12
            color: nameField.length > 16 ? "#E74C3C" : "#7F8C8D"
        }
    }
}

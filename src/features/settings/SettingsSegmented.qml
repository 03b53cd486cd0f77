pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Mirelto

// A segmented button: one of a few options, never none. `options` holds {value, label, icon};
// choosing an option emits `chosen`; the selection follows `selected` alone, so a failed save
// leaves the old choice shown. Each segment is keyed `<keyPrefix>.<value>`.
Item {
    id: root
    property var options: []
    property var selected
    property string keyPrefix: ""
    signal chosen(var value)

    implicitHeight: 44
    implicitWidth: row.implicitWidth
    Accessible.role: Accessible.Grouping

    RowLayout {
        id: row
        anchors.fill: parent
        spacing: 0
        KeyboardGroup.enabled: true
        Repeater {
            model: root.options
            delegate: AbstractButton {
                id: segment
                required property var modelData
                required property int index
                readonly property bool isSelected: root.selected === modelData.value
                // The segment the Tab stop of the group goes to.
                readonly property bool selected: isSelected
                objectName: root.keyPrefix + "." + modelData.value
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.preferredWidth: 1
                focusPolicy: Qt.StrongFocus
                Accessible.role: Accessible.RadioButton
                Accessible.name: modelData.label
                Accessible.checkable: true
                Accessible.checked: isSelected
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
                onClicked: root.chosen(modelData.value)

                background: Rectangle {
                    color: segment.isSelected ? MireltoTheme.secondaryContainer : "transparent"
                    border.width: 1
                    border.color: MireltoTheme.outline
                    radius: 0
                    Rectangle {
                        anchors.fill: parent
                        anchors.margins: 2
                        color: "transparent"
                        border.width: segment.visualFocus ? 2 : 0
                        border.color: MireltoTheme.primary
                    }
                    Rectangle {
                        anchors.fill: parent
                        color: MireltoTheme.onSurface
                        opacity: segment.pressed ? 0.10 : (segment.hovered ? 0.05 : 0)
                    }
                }
                contentItem: IconText {
                    iconName: segment.isSelected ? "check" : (segment.modelData.icon || "")
                    text: segment.modelData.label
                    font.pixelSize: 14
                    font.weight: Font.Medium
                    color: segment.isSelected ? MireltoTheme.onSecondaryContainer : MireltoTheme.onSurface
                }
            }
        }
    }
}

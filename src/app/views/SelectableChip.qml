import QtQuick
import QtQuick.Controls
import Mirelto

// A choice or filter chip: rounded, outlined, tinted while selected, with an optional leading
// icon (an icon font name; a check while selected). Enter and Space press it when it has the
// keyboard focus.
AbstractButton {
    id: chip
    property bool selected: false
    property string mark: ""
    checkable: false
    focusPolicy: Qt.StrongFocus
    leftPadding: 12
    rightPadding: 12
    implicitHeight: 32
    implicitWidth: contentItem.implicitWidth + leftPadding + rightPadding
    Accessible.role: Accessible.CheckBox
    Accessible.checkable: true
    Accessible.checked: selected
    Accessible.name: text
    Keys.onReturnPressed: chip.clicked()
    Keys.onEnterPressed: chip.clicked()

    contentItem: Row {
        spacing: 6
        Icon {
            visible: chip.selected || chip.mark !== ""
            anchors.verticalCenter: parent.verticalCenter
            name: chip.selected ? "check" : chip.mark
            size: 18
            color: chip.selected ? MireltoTheme.onSecondaryContainer : MireltoTheme.onSurfaceVariant
        }
        Label {
            anchors.verticalCenter: parent.verticalCenter
            text: chip.text
            font.pixelSize: 14
            font.weight: Font.Medium
            color: chip.selected ? MireltoTheme.onSecondaryContainer : MireltoTheme.onSurface
        }
    }
    background: Rectangle {
        radius: 8
        color: chip.selected ? MireltoTheme.secondaryContainer : "transparent"
        border.width: chip.visualFocus ? 2 : (chip.selected ? 0 : 1)
        border.color: chip.visualFocus ? MireltoTheme.primary : MireltoTheme.outline
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: MireltoTheme.onSurface
            opacity: chip.pressed ? 0.12 : (chip.hovered ? 0.06 : 0)
        }
    }
}

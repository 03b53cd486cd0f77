import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Mirelto

// One answer of the kana step: a box with a radio mark, the title and the subtitle under it.
AbstractButton {
    id: root
    property string title: ""
    property string subtitle: ""
    property bool selected: false
    implicitWidth: 320
    implicitHeight: Math.max(56, root.contentItem.implicitHeight + 28)
    Accessible.role: Accessible.Button
    Accessible.name: title
    Accessible.description: subtitle
    Accessible.checkable: true
    Accessible.checked: selected

    background: Rectangle {
        radius: 14
        color: root.selected ? MireltoTheme.primaryContainer : MireltoTheme.surface
        border.width: root.selected || root.visualFocus ? 2 : 1
        border.color: root.selected || root.visualFocus ? MireltoTheme.primary : MireltoTheme.outlineVariant
        Rectangle {
            anchors.fill: parent
            radius: 14
            color: MireltoTheme.onSurface
            opacity: root.pressed ? 0.10 : (root.hovered ? 0.04 : 0)
        }
    }

    contentItem: RowLayout {
        spacing: 14
        Rectangle {
            Layout.leftMargin: 16
            Layout.alignment: Qt.AlignVCenter
            width: 20
            height: 20
            radius: 10
            color: "transparent"
            border.width: 2
            border.color: root.selected ? MireltoTheme.primary : MireltoTheme.onSurfaceVariant
            Rectangle {
                anchors.centerIn: parent
                width: 10
                height: 10
                radius: 5
                visible: root.selected
                color: MireltoTheme.primary
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.rightMargin: 16
            spacing: 2
            Label {
                Layout.fillWidth: true
                text: root.title
                wrapMode: Text.WordWrap
                font.pixelSize: 16
                font.weight: Font.DemiBold
                color: root.selected ? MireltoTheme.onPrimaryContainer : MireltoTheme.onSurface
            }
            Label {
                Layout.fillWidth: true
                text: root.subtitle
                wrapMode: Text.WordWrap
                font.pixelSize: 14
                color: root.selected ? MireltoTheme.onPrimaryContainer : MireltoTheme.onSurfaceVariant
            }
        }
    }
}

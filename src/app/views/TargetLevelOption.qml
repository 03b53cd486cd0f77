import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Mirelto

// A selectable row for one target level: "N" + level, its description, a check when selected.
AbstractButton {
    id: root
    property int level: 5
    property bool selected: false
    implicitWidth: 320
    implicitHeight: Math.max(44, contentItem.implicitHeight + 20)
    Accessible.role: Accessible.Button
    Accessible.name: AppLocalizations.onboardingLevelOption(level)
    Accessible.checkable: true
    Accessible.checked: selected
    // Enter picks the focused level as Space does.
    // (A general handler, so that a use of this button with Enter handlers of its own
    // still presses it once: Qt runs those first and then skips this one.)
    Keys.onPressed: (event) => {
        if (event.key !== Qt.Key_Return && event.key !== Qt.Key_Enter) {
            event.accepted = false
            return
        }
        clicked()
        event.accepted = true
    }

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
        FocusRing { shown: root.visualFocus }
    }

    contentItem: RowLayout {
        spacing: 8
        anchors.leftMargin: 12
        anchors.rightMargin: 12
        Label {
            Layout.preferredWidth: 48
            Layout.leftMargin: 12
            text: AppLocalizations.onboardingLevelOption(root.level)
            font.pixelSize: 16
            font.weight: Font.Bold
            color: MireltoTheme.onSurface
        }
        Label {
            Layout.fillWidth: true
            wrapMode: Text.WordWrap
            text: Views.targetLevelDescription(root.level)
            font.pixelSize: 14
            color: MireltoTheme.onSurfaceVariant
        }
        Rectangle {
            visible: root.selected
            Layout.rightMargin: 12
            width: 20
            height: 20
            radius: 10
            color: MireltoTheme.primary
            Icon {
                anchors.centerIn: parent
                name: "check"
                size: 12
                color: MireltoTheme.onPrimary
            }
        }
    }
}

import QtQuick
import QtQuick.Controls
import Mirelto

// An outlined button: transparent, a thin outline, the label in the primary colour, with an
// optional leading icon (by the icon font's name).
Button {
    id: control
    property string iconName: ""
    // The label alone is the button's name: the icon beside it only decorates.
    Accessible.name: text
    leftPadding: 18
    rightPadding: 18
    // Enter presses the focused button as Space does.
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
    contentItem: IconText {
        iconName: control.iconName
        text: control.text
        font.pixelSize: 14
        font.weight: Font.Medium
        color: control.enabled ? MireltoTheme.primary : MireltoTheme.onSurfaceVariant
    }
    background: Rectangle {
        implicitHeight: 40
        implicitWidth: 64
        radius: 20
        color: "transparent"
        border.width: control.visualFocus ? 2 : 1
        border.color: control.visualFocus ? MireltoTheme.primary : MireltoTheme.outline
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: MireltoTheme.primary
            opacity: control.pressed ? 0.12 : (control.hovered ? 0.06 : 0)
        }
    }
}

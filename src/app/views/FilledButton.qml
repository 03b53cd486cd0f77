import QtQuick
import QtQuick.Controls
import Mirelto

// The theme's filled button: primary fill, on-primary label in the label-large style,
// radius 14, at least 48 × 48, with an optional leading icon (by the icon font's name).
Button {
    id: control
    property string iconName: ""
    // The label alone is the button's name: the icon beside it only decorates.
    Accessible.name: text
    topInset: 0
    bottomInset: 0
    font.capitalization: Font.MixedCase
    font.pixelSize: 14
    font.weight: Font.DemiBold
    font.letterSpacing: 0.3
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
    leftPadding: 24
    rightPadding: 24
    implicitHeight: Math.max(48, implicitContentHeight + topPadding + bottomPadding)
    implicitWidth: Math.max(48, implicitContentWidth + leftPadding + rightPadding)

    contentItem: IconText {
        iconName: control.iconName
        text: control.text
        font: control.font
        color: control.enabled ? MireltoTheme.onPrimary : MireltoTheme.onSurfaceVariant
    }
    background: Rectangle {
        radius: 14
        color: control.enabled ? MireltoTheme.primary : MireltoTheme.surfaceContainerHighest
        // Keyboard focus shows as a ring in the on-surface colour.
        border.width: control.visualFocus ? 2 : 0
        border.color: MireltoTheme.onSurface
        Rectangle {
            anchors.fill: parent
            radius: 14
            color: MireltoTheme.onPrimary
            opacity: control.down ? 0.16 : (control.hovered ? 0.08 : 0)
        }
        FocusRing { shown: control.visualFocus }
    }
}

import QtQuick
import QtQuick.Controls
import Mirelto

// The theme's text field: filled with surface container highest at 45 %, an outline of
// radius 14, 1 pixel of outline variant at rest and 2 pixels of primary while it has the focus.
// Every screen's text input uses it in place of the stock underlined field.
TextField {
    id: control
    topInset: 0
    bottomInset: 0
    leftPadding: 16
    rightPadding: 16
    topPadding: 12
    bottomPadding: 12
    implicitHeight: Math.max(48, contentHeight + topPadding + bottomPadding)
    color: enabled ? MireltoTheme.onSurface : MireltoTheme.onSurfaceVariant
    placeholderTextColor: MireltoTheme.onSurfaceVariant
    selectionColor: MireltoTheme.primary
    selectedTextColor: MireltoTheme.onPrimary
    verticalAlignment: TextInput.AlignVCenter

    background: Rectangle {
        objectName: "textField.frame"
        implicitWidth: 200
        implicitHeight: 48
        radius: 14
        color: Qt.rgba(MireltoTheme.surfaceContainerHighest.r, MireltoTheme.surfaceContainerHighest.g,
                       MireltoTheme.surfaceContainerHighest.b, 0.45)
        border.width: control.activeFocus ? 2 : 1
        border.color: control.activeFocus ? MireltoTheme.primary : MireltoTheme.outlineVariant
        opacity: control.enabled ? 1 : 0.6
    }
}

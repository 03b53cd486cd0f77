import QtQuick
import QtQuick.Controls
import Mirelto

// An outlined button: transparent, a thin outline, the label in the primary colour.
Button {
    id: control
    leftPadding: 18
    rightPadding: 18
    contentItem: Label {
        text: control.text
        font.pixelSize: 14
        font.weight: Font.Medium
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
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

import QtQuick
import QtQuick.Controls
import Mirelto

// "bozza": the Italian meanings are provisional. The explanation shows on hover, while the badge
// holds the keyboard focus (it is a Tab stop) and after a tap (a second tap hides it); a screen
// reader reads it as the badge's description.
Rectangle {
    id: root
    radius: 6
    color: "transparent"
    border.width: 1
    border.color: MireltoTheme.onSurfaceVariant
    implicitWidth: label.implicitWidth + 12
    implicitHeight: label.implicitHeight + 4
    Accessible.name: "Significato provvisorio"
    readonly property string explanation: "Significato provvisorio, non ancora verificato."
    Accessible.role: Accessible.StaticText
    Accessible.description: explanation
    Accessible.focusable: true
    activeFocusOnTab: true
    property bool tipShown: hover.hovered || tapped || activeFocus
    property bool tapped: false
    onActiveFocusChanged: if (!activeFocus) tapped = false
    FocusRing { shown: root.activeFocus; baseRadius: root.radius }
    Label {
        id: label
        anchors.centerIn: parent
        text: "bozza"
        font.pixelSize: 11
        font.weight: Font.Medium
        color: MireltoTheme.onSurfaceVariant
    }
    HoverHandler { id: hover }
    TapHandler {
        onLongPressed: root.tapped = true
        onTapped: root.tapped = !root.tapped
    }
    ToolTip.visible: tipShown
    ToolTip.text: explanation
}

import QtQuick
import QtQuick.Controls
import Mirelto

// "bozza": the Italian meanings are provisional.
Rectangle {
    id: root
    radius: 6
    color: "transparent"
    border.width: 1
    border.color: MireltoTheme.onSurfaceVariant
    implicitWidth: label.implicitWidth + 12
    implicitHeight: label.implicitHeight + 4
    Accessible.name: "Significato provvisorio"
    property bool tipShown: hover.hovered || longPressed
    property bool longPressed: false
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
        onLongPressed: root.longPressed = true
        onTapped: root.longPressed = false
    }
    ToolTip.visible: tipShown
    ToolTip.text: "Significato provvisorio, non ancora verificato."
}

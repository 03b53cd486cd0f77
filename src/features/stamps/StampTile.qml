import QtQuick
import QtQuick.Controls
import Mirelto

// One earned stamp in the collection: its seal in a rounded tappable square, announced as a
// button with the stamp's name and date. Enter, Return or Space open it like a tap.
AbstractButton {
    id: tile
    required property var stamp
    objectName: "stamps.item." + stamp.literal
    padding: 4
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true

    Accessible.role: Accessible.Button
    Accessible.name: stamp.label
    ToolTip.visible: hovered || visualFocus
    ToolTip.text: stamp.tooltip
    ToolTip.delay: 400

    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    background: Rectangle {
        radius: 12
        color: tile.down ? MireltoTheme.surfaceContainerHighest
                         : (tile.hovered ? Qt.rgba(MireltoTheme.onSurface.r, MireltoTheme.onSurface.g,
                                                   MireltoTheme.onSurface.b, 0.06)
                                         : "transparent")
        border.width: tile.visualFocus ? 2 : 0
        border.color: MireltoTheme.primary
    }
    contentItem: StampSeal {
        text: tile.stamp.glyph
        side: 72
        Accessible.ignored: true
    }
}

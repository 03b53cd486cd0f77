import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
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
    // The literal may come from a restored backup: the tooltip shows it as plain text.
    ToolTip {
        id: tip
        visible: tile.hovered || tile.visualFocus
        delay: 400
        text: tile.stamp.tooltip
        // The window's on-surface foreground would reach the tooltip too, dark on its dark
        // background: the inverse pair keeps the stamp's name and date readable in both themes.
        contentItem: Text {
            objectName: "stamps.item.tooltip"
            text: tip.text
            textFormat: Text.PlainText
            font: tip.font
            wrapMode: Text.Wrap
            color: MireltoTheme.onInverseSurface
        }
        background: Rectangle {
            objectName: "stamps.item.tooltip.background"
            radius: 4
            color: MireltoTheme.inverseSurface
        }
    }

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

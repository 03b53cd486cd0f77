import QtQuick
import QtQuick.Controls
import Mirelto

// A card of paper: the card colour, radius 18, a 1-pixel outline-variant border, an optional
// title above the content.
Rectangle {
    id: root
    property real inset: 20
    property string title: ""
    default property alias content: body.data
    color: MireltoTheme.card
    radius: 18
    border.width: 1
    border.color: MireltoTheme.outlineVariant
    implicitWidth: column.implicitWidth + 2 * inset
    implicitHeight: column.height + 2 * inset

    Column {
        id: column
        x: root.inset
        y: root.inset
        width: root.width - 2 * root.inset
        Label {
            visible: root.title !== ""
            // Titles may name things from outside (a content source): never read as markup.
            textFormat: Text.PlainText
            text: root.title
            font.pixelSize: 16
            font.weight: Font.Medium
            color: MireltoTheme.onSurface
        }
        Item { visible: root.title !== ""; width: 1; height: 12 }
        Column {
            id: body
            width: parent.width
            spacing: 0
        }
    }
}

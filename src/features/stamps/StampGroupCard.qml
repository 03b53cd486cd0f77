pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Mirelto

// One card of the collection: a heading with the count of stamps, then the seals in a wrapping
// row, or a line saying there are none yet.
PaperCard {
    id: card
    required property var modelData
    signal open(string literal)
    objectName: modelData.key

    Item {
        width: parent.width
        height: Math.max(heading.implicitHeight, count.implicitHeight)
        Label {
            id: heading
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            text: card.modelData.heading
            font.pixelSize: 17
            font.weight: Font.Bold
            color: MireltoTheme.onSurface
        }
        Label {
            id: count
            objectName: card.modelData.key + ".count"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            text: card.modelData.countText
            font.pixelSize: 14
            color: MireltoTheme.onSurfaceVariant
        }
    }
    Item { width: 1; height: 14 }
    Label {
        visible: card.modelData.tiles.length === 0
        width: parent.width
        wrapMode: Text.WordWrap
        text: card.modelData.emptyText
        font.pixelSize: 14
        color: MireltoTheme.onSurfaceVariant
    }
    Flow {
        visible: card.modelData.tiles.length > 0
        width: parent.width
        spacing: 14
        KeyboardGroup.enabled: true
        Repeater {
            model: card.modelData.tiles
            delegate: StampTile {
                required property var modelData
                stamp: modelData
                onClicked: card.open(modelData.literal)
            }
        }
    }
}

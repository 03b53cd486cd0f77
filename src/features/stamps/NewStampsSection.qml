import QtQuick
import QtQuick.Controls
import Mirelto

// The stamps a session brought: a card with a seal for each, in the order given.
Item {
    id: root
    property var stamps: []
    implicitHeight: stamps.length > 0 ? card.implicitHeight : 0

    PaperCard {
        id: card
        objectName: "stamps.new"
        visible: root.stamps.length > 0
        width: root.width
        title: "Nuovi timbri"

        Label {
            width: parent.width
            wrapMode: Text.WordWrap
            text: "Il ripasso ha reso consolidati questi elementi: il timbro è tuo."
            font.pixelSize: 14
            color: MireltoTheme.onSurfaceVariant
        }
        Item { width: 1; height: 14 }
        Flow {
            width: parent.width
            spacing: 14
            Repeater {
                model: root.stamps
                delegate: Rectangle {
                    objectName: "stamps.new.item." + modelData.literal
                    property int position: index
                    width: 64
                    height: 64
                    radius: 14
                    color: MireltoTheme.success
                    scale: 1
                    Accessible.name: AppLocalizations.semStamp(modelData.glyph)
                    Label {
                        anchors.centerIn: parent
                        text: modelData.glyph
                        font.family: MireltoTheme.kanjiFamily
                        font.pixelSize: MireltoDisplaySettings.kanjiSize(32)
                        color: MireltoTheme.dark ? "#10241a" : "#ffffff"
                    }
                    NumberAnimation on scale {
                        from: 0.6
                        to: 1
                        duration: MireltoDisplaySettings.animationDuration(300)
                    }
                }
            }
        }
    }
}

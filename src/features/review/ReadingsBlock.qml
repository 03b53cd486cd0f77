import QtQuick
import QtQuick.Controls
import Mirelto

// The on and kun readings of a kanji, one labelled line each (label column 96 wide).
Column {
    id: root
    property string onReadings: ""
    property string kunReadings: ""
    spacing: 6
    Label {
        visible: root.onReadings === "" && root.kunReadings === ""
        text: "Nessuna lettura disponibile"
        font.pixelSize: 14
        color: MireltoTheme.onSurfaceVariant
    }
    Repeater {
        model: [
            { label: "Letture on", value: root.onReadings },
            { label: "Letture kun", value: root.kunReadings }
        ]
        delegate: Row {
            visible: modelData.value !== ""
            width: root.width
            Label {
                width: 96
                text: modelData.label
                font.pixelSize: 13
                color: MireltoTheme.onSurfaceVariant
                anchors.verticalCenter: parent.verticalCenter
            }
            Label {
                width: root.width - 96
                wrapMode: Text.WordWrap
                text: modelData.value
                textFormat: Text.PlainText
                font.family: MireltoTheme.kanjiFamily
                font.pixelSize: MireltoDisplaySettings.kanjiSize(18)
                color: MireltoTheme.onSurface
            }
        }
    }
}

pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Mirelto

// The on and kun readings of a kanji, one labelled line each (label column 96 wide).
Column {
    id: root
    property string readingsOn: ""
    property string readingsKun: ""
    spacing: 6
    Label {
        visible: root.readingsOn === "" && root.readingsKun === ""
        text: "Nessuna lettura disponibile"
        font.pixelSize: 14
        color: MireltoTheme.onSurfaceVariant
    }
    Repeater {
        model: [
            { label: "Letture on", value: root.readingsOn },
            { label: "Letture kun", value: root.readingsKun }
        ]
        delegate: Row {
            id: line
            required property var modelData
            visible: modelData.value !== ""
            width: root.width
            Label {
                width: 96
                text: line.modelData.label
                font.pixelSize: 13
                color: MireltoTheme.onSurfaceVariant
                anchors.verticalCenter: parent.verticalCenter
            }
            Label {
                width: root.width - 96
                wrapMode: Text.WordWrap
                text: line.modelData.value
                textFormat: Text.PlainText
                font.family: MireltoTheme.kanjiFamily
                font.pixelSize: MireltoDisplaySettings.kanjiSize(18)
                color: MireltoTheme.onSurface
            }
        }
    }
}

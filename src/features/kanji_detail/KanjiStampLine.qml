import QtQuick
import QtQuick.Controls
import Mirelto

// The stamp earned for the kanji: its seal, "Timbro hanko" and the date it was obtained.
Row {
    id: line
    property string literal: ""
    property string date: ""
    property real side: 56
    objectName: "kanji.stamp"
    spacing: 12
    Accessible.role: Accessible.StaticText
    Accessible.name: AppLocalizations.semStampObtained(line.literal, line.date)
    Item {
        objectName: "kanji.stampSealSlot"
        width: line.side
        height: line.side
    }
    Column {
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2
        Label {
            text: "Timbro hanko"
            font.pixelSize: 14
            font.weight: Font.DemiBold
            color: MireltoTheme.success
        }
        Label {
            objectName: "kanji.stamp.date"
            text: AppLocalizations.kanjiStampObtainedAt(line.date)
            font.pixelSize: 13
            color: MireltoTheme.onSurfaceVariant
        }
    }
}

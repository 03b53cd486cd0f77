import QtQuick
import QtQuick.Controls
import Mirelto

// The stamp line of a kanji page: the kanji's seal, "Timbro hanko" and the day it was obtained
// (`obtainedDate`, already written as a compact Italian date).
Row {
    id: root
    property string literal: ""
    property string obtainedDate: ""
    property real side: 56
    objectName: "kanji.stamp"
    spacing: 12

    StampSeal {
        anchors.verticalCenter: parent.verticalCenter
        text: root.literal
        side: root.side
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
            text: AppLocalizations.kanjiStampObtainedAt(root.obtainedDate)
            font.pixelSize: 14
            color: MireltoTheme.onSurfaceVariant
        }
    }
}

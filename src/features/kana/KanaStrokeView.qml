pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Mirelto

// The strokes of one kana character: a square with a progress indicator while they load, the
// note when there are none, otherwise the canvas, renewed at every replay.
Item {
    id: view
    property string character: ""
    property real size: 170
    property bool animate: true
    property bool showNumbers: false
    property int replayCount: 0
    width: MireltoDisplaySettings.kanjiSize(size)
    height: width

    KanaStrokesVM {
        id: strokeData
        character: view.character
    }
    BusyIndicator {
        anchors.centerIn: parent
        visible: strokeData.status === ScreenStatus.Loading
        running: visible
    }
    Label {
        visible: strokeData.status === ScreenStatus.Empty
        anchors.centerIn: parent
        width: parent.width - 8
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        text: "I tratti non sono disponibili per questo kana."
        font.pixelSize: 12
        color: MireltoTheme.onSurfaceVariant
    }
    Repeater {
        model: strokeData.status === ScreenStatus.Data ? [view.replayCount] : []
        delegate: KanjiStrokeCanvas {
            required property int modelData
            objectName: "kana.strokes." + view.character + "." + modelData
            literal: view.character
            strokes: strokeData.strokes
            size: view.size
            animate: view.animate
            showNumbers: view.showNumbers
            japaneseScale: MireltoDisplaySettings.japaneseFontScale
            inkColor: MireltoTheme.onSurface
            guideColor: MireltoTheme.outlineVariant
            numberColor: MireltoTheme.primary
            numberBackgroundColor: MireltoTheme.card
        }
    }
}

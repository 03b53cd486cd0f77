import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Mirelto

// One word of the kanji page: written form and level, reading, meanings, and its example.
Column {
    id: tile
    property var word: ({})
    property bool first: false
    objectName: "kanji.vocab." + (word.id || "")
    spacing: 4
    Rectangle { visible: !tile.first; width: parent.width; height: 1; color: MireltoTheme.outlineVariant }
    Item { visible: !tile.first; width: 1; height: 8 }
    RowLayout {
        width: parent.width
        Label {
            Layout.fillWidth: true
            text: tile.word.written || ""
            textFormat: Text.PlainText
            wrapMode: Text.WrapAnywhere
            font.family: MireltoTheme.kanjiFamily
            font.pixelSize: MireltoDisplaySettings.kanjiSize(30)
            color: MireltoTheme.onSurface
        }
        LevelChip { level: tile.word.level || 5 }
    }
    Label {
        width: parent.width
        text: tile.word.reading || ""
        textFormat: Text.PlainText
        wrapMode: Text.WordWrap
        font.family: MireltoTheme.kanjiFamily
        color: MireltoTheme.onSurfaceVariant
    }
    MeaningText {
        width: parent.width
        meanings: tile.word.meanings || []
        english: tile.word.english === true
    }
    Label {
        topPadding: 4
        text: "Esempio"
        font.pixelSize: 12
        color: MireltoTheme.onSurfaceVariant
    }
    Label {
        visible: tile.word.hasSentence !== true
        text: "Nessuna frase d'esempio."
        font.pixelSize: 13
        color: MireltoTheme.onSurfaceVariant
    }
    Label {
        visible: tile.word.hasSentence === true
        width: parent.width
        wrapMode: Text.WordWrap
        textFormat: Text.PlainText
        text: tile.word.sentence || ""
        font.family: MireltoTheme.kanjiFamily
        font.pixelSize: 15
        color: MireltoTheme.onSurface
    }
    Label {
        visible: tile.word.hasSentence === true && (tile.word.sentenceReading || "") !== ""
        width: parent.width
        wrapMode: Text.WordWrap
        textFormat: Text.PlainText
        text: tile.word.sentenceReading || ""
        font.pixelSize: 12
        color: MireltoTheme.onSurfaceVariant
    }
    RowLayout {
        visible: tile.word.hasSentence === true
        width: parent.width
        spacing: 8
        EnglishBadge { visible: tile.word.sentenceEnglish === true; Layout.alignment: Qt.AlignTop }
        Label {
            Layout.fillWidth: true
            wrapMode: Text.WordWrap
            textFormat: Text.PlainText
            text: tile.word.translation || ""
            font.pixelSize: 13
            color: MireltoTheme.onSurface
        }
    }
    Item { width: 1; height: 8 }
}

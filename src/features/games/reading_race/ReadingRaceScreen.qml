import QtQuick
import QtQuick.Controls
import Mirelto

// The reading race: which reading belongs to a kanji, and now and then how a word with a special
// reading is read; after each answer, what the kanji or the word teaches.
TimedGameScreen {
    id: page
    property var pageSpec: ({})
    objectName: "readingRace"
    vm: ReadingRaceVM { id: raceVm }
    readonly property var detail: raceVm.detail
    gameTitle: "Corsa delle letture"
    keyPrefix: "readingRace"
    gameListKey: "readingRace.game"
    optionPixelSize: 30
    optionBoxWidth: 140
    optionBoxHeight: 96
    praise: "読"
    resultMessage: "Bella corsa! Ogni lettura ritrovata rende i kanji più familiari."
    exitLabel: "Torna a Oggi"
    unavailableTitle: "Studia ancora qualche kanji per giocare"
    unavailableMessage: "La Corsa delle letture si apre quando almeno quattro kanji hanno una scheda di lettura. Intanto puoi continuare con la sfida di oggi."
    unavailableIcon: Component { GamepadIcon { size: 48 } }

    prompt: Column {
        width: parent.width
        spacing: 0
        Label {
            objectName: "readingRace.specialLabel"
            visible: page.detail.irregular
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Lettura speciale"
            font.pixelSize: 12
            font.weight: Font.Medium
            font.letterSpacing: 0.6
            color: MireltoTheme.onSurfaceVariant
        }
        Item { visible: page.detail.irregular; width: 1; height: 8 }
        Label {
            objectName: "readingRace.prompt"
            anchors.horizontalCenter: parent.horizontalCenter
            text: page.detail.prompt
            textFormat: Text.PlainText
            font.family: MireltoTheme.kanjiFamily
            font.pixelSize: MireltoDisplaySettings.kanjiSize(page.detail.irregular ? 64 : 72)
            color: MireltoTheme.onSurface
        }
        Item { width: 1; height: 16 }
        Label {
            objectName: page.detail.irregular ? "readingRace.howToRead" : "readingRace.kanjiQuestion"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: page.detail.irregular ? "Come si legge?" : page.detail.kanjiQuestion
            textFormat: Text.PlainText
            font.pixelSize: 16
            font.weight: Font.Medium
            color: MireltoTheme.onSurface
        }
    }

    feedbackExtra: Column {
        width: parent.width
        spacing: 0
        component Caption: Label {
            font.pixelSize: 12
            font.weight: Font.Medium
            color: MireltoTheme.onSurfaceVariant
        }
        component Value: Label {
            width: parent ? parent.width : 0
            wrapMode: Text.WordWrap
            textFormat: Text.PlainText
            font.pixelSize: 15
            color: MireltoTheme.onSurface
        }
        // A kanji: all its readings, not only the one asked, and its meaning.
        Item { visible: !page.detail.irregular && page.detail.onReadings !== ""; width: 1; height: 10 }
        Caption { visible: !page.detail.irregular && page.detail.onReadings !== ""; text: "Letture on" }
        Item { visible: !page.detail.irregular && page.detail.onReadings !== ""; width: 1; height: 2 }
        Value {
            objectName: "readingRace.onReadings"
            visible: !page.detail.irregular && page.detail.onReadings !== ""
            text: page.detail.onReadings
        }
        Item { visible: !page.detail.irregular && page.detail.kunReadings !== ""; width: 1; height: 8 }
        Caption { visible: !page.detail.irregular && page.detail.kunReadings !== ""; text: "Letture kun" }
        Item { visible: !page.detail.irregular && page.detail.kunReadings !== ""; width: 1; height: 2 }
        Value {
            objectName: "readingRace.kunReadings"
            visible: !page.detail.irregular && page.detail.kunReadings !== ""
            text: page.detail.kunReadings
        }
        // A word: its reading in hiragana.
        Item { visible: page.detail.irregular; width: 1; height: 10 }
        Caption { visible: page.detail.irregular; text: "Lettura" }
        Item { visible: page.detail.irregular; width: 1; height: 2 }
        Value {
            objectName: "readingRace.reading"
            visible: page.detail.irregular
            text: page.detail.reading
        }
        Item { width: 1; height: page.detail.irregular ? 8 : 10 }
        Caption { text: "Significato" }
        Item { width: 1; height: 2 }
        MeaningText {
            objectName: "readingRace.meaning"
            width: parent.width
            meanings: page.detail.meanings
            english: page.detail.meaningEnglish
            draft: page.detail.meaningDraft
            font.pixelSize: 15
        }
        Item { visible: page.detail.irregular; width: 1; height: 10 }
        Label {
            objectName: "readingRace.explanation"
            visible: page.detail.irregular
            width: parent.width
            wrapMode: Text.WordWrap
            text: "La lettura di questa parola non si ricava dai singoli kanji: è una lettura speciale da imparare a memoria."
            font.pixelSize: 14
            color: MireltoTheme.onSurfaceVariant
        }
    }
}

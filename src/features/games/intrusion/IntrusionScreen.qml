import QtQuick
import QtQuick.Controls
import Mirelto

// The kanji intruder, "Caccia all'intruso": from the day's game card, and as the final round
// under the day's summary (where only the close tooltip, the exit label and the place to go back
// to differ).
TimedGameScreen {
    id: screen
    property var pageSpec: ({})
    readonly property bool isFinalRound: !!(pageSpec.params && pageSpec.params.finalRound)
    objectName: "intrusion"

    vm: IntrusionVM {
        id: intrusionVm
        finalRound: screen.isFinalRound
    }
    gameTitle: "Caccia all'intruso"
    keyPrefix: "intrusion"
    closeTooltip: isFinalRound ? "Salta il round" : "Chiudi"
    optionPixelSize: 52
    optionBoxWidth: 132
    optionBoxHeight: 132
    resultMessage: "Bella partita! Ogni domanda è un passo avanti, anche quando la risposta non arriva."
    exitLabel: isFinalRound ? "Torna al riepilogo" : "Torna a Oggi"
    unavailableTitle: "Ancora pochi kanji"
    unavailableMessage: "La Caccia all'intruso si apre quando hai qualche kanji in studio. Intanto puoi continuare con la sfida di oggi."
    unavailableIcon: Component { GamepadIcon { size: 48 } }

    prompt: Item {
        width: parent.width
        objectName: "intrusion.prompt"
        implicitHeight: intrusionVm.meaningPrompt ? meaningLine.implicitHeight : readingLine.implicitHeight
        MeaningText {
            id: meaningLine
            visible: intrusionVm.meaningPrompt
            width: parent.width
            meanings: intrusionVm.meanings
            english: intrusionVm.english
            draft: intrusionVm.draft
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: 24
        }
        Label {
            id: readingLine
            visible: !intrusionVm.meaningPrompt
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: intrusionVm.reading
            textFormat: Text.PlainText
            font.family: MireltoTheme.kanjiFamily
            font.pixelSize: MireltoDisplaySettings.kanjiSize(64)
            lineHeight: 1.05
            color: MireltoTheme.onSurface
        }
    }
}

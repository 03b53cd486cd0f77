import QtQuick
import QtQuick.Controls
import Mirelto

// The kana intruder: a sound in romaji and four kana of one script, one of which reads that way.
TimedGameScreen {
    id: page
    property var pageSpec: ({})
    objectName: "kanaIntrusion"
    vm: KanaIntrusionVM { id: kanaVm }
    gameTitle: "Caccia ai kana"
    keyPrefix: "kanaIntrusion"
    gameListKey: "kanaIntrusion.game"
    optionPixelSize: 52
    optionBoxWidth: 132
    optionBoxHeight: 132
    praise: "かな"
    resultMessage: "Bella partita! Ogni kana ritrovato rende la lettura più naturale."
    exitLabel: "Torna a Oggi"
    unavailableTitle: "Ancora pochi kana"
    unavailableMessage: "La Caccia ai kana si apre quando hai almeno quattro kana con la scheda del suono. Intanto puoi continuare con la Tabella dei kana."
    unavailableIcon: Component { GamepadIcon { size: 48 } }
    prompt: Label {
        width: parent.width
        objectName: "kanaIntrusion.prompt"
        horizontalAlignment: Text.AlignHCenter
        text: kanaVm.prompt
        textFormat: Text.PlainText
        font.pixelSize: 36
        font.weight: Font.DemiBold
        font.letterSpacing: 2
        color: MireltoTheme.onSurface
    }
}

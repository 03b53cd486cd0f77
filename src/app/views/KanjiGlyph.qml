import QtQuick
import QtQuick.Controls
import Mirelto

// A kanji drawn as text in the kanji style, scaled by the learner's Japanese font scale.
Label {
    property string literal: ""
    property real size: 32
    text: literal
    textFormat: Text.PlainText
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    font.family: MireltoTheme.kanjiFamily
    font.pixelSize: MireltoDisplaySettings.kanjiSize(size)
    font.weight: Font.Normal
    lineHeight: 1.05
    color: MireltoTheme.onSurface
    Accessible.name: AppLocalizations.semKanji(literal)
}

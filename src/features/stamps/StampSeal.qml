import QtQuick
import Mirelto

// The hanko seal of a stamp: `text` (a kanji, a kana row's first kana, any short text) in a square
// of `side` logical pixels, announced as an image named `accessibleLabel` ("Timbro del kanji …"
// when empty). The glyph takes the card colour unless `glyphColor` is set.
//
//   StampSeal { text: "日"; side: 72 }
Item {
    id: root
    property string text: ""
    property real side: 64
    property string accessibleLabel: ""
    property color glyphColor: MireltoTheme.card

    implicitWidth: side
    implicitHeight: side
    width: side
    height: side

    Accessible.role: Accessible.Graphic
    Accessible.name: root.accessibleLabel !== "" ? root.accessibleLabel
                                                 : AppLocalizations.semStamp(root.text)

    StampSealPainter {
        anchors.fill: parent
        text: root.text
        sealColor: MireltoTheme.success
        glyphColor: root.glyphColor
    }
}

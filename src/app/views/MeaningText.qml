import QtQuick
import QtQuick.Controls
import Mirelto

// The meanings of a kanji or word, with the EN badge for English ones and the draft badge for
// provisional Italian ones. `horizontalAlignment` places the line and its badges together.
Column {
    id: root
    property var meanings: []
    property bool english: false
    property bool draft: false
    property alias font: line.font
    property alias color: line.color
    property int horizontalAlignment: Text.AlignLeft
    // The line's width unwrapped, in its own font: a caller can fit the view to it.
    readonly property real lineWidth: line.implicitWidth
    spacing: 0
    Label {
        id: line
        width: root.width > 0 ? root.width : implicitWidth
        wrapMode: Text.WordWrap
        horizontalAlignment: root.horizontalAlignment
        text: Views.meaningLine(root.meanings)
        textFormat: Text.PlainText
        color: MireltoTheme.onSurface
    }
    Item { visible: root.english || root.draft; width: 1; height: 6 }
    Item {
        visible: root.english || root.draft
        width: root.width > 0 ? root.width : badges.implicitWidth
        height: badges.implicitHeight
        Row {
            id: badges
            x: root.horizontalAlignment === Text.AlignHCenter ? (parent.width - width) / 2
               : (root.horizontalAlignment === Text.AlignRight ? parent.width - width : 0)
            spacing: 8
            EnglishBadge { objectName: "meaning.englishBadge"; visible: root.english }
            DraftBadge { objectName: "meaning.draftBadge"; visible: root.draft }
        }
    }
}

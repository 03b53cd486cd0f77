import QtQuick
import QtQuick.Controls
import Mirelto

// The meanings of a kanji or word, with the EN badge for English ones and the draft badge for
// provisional Italian ones.
Column {
    id: root
    property var meanings: []
    property bool english: false
    property bool draft: false
    property alias font: line.font
    property alias color: line.color
    spacing: 0
    Label {
        id: line
        width: root.width > 0 ? root.width : implicitWidth
        wrapMode: Text.WordWrap
        text: Views.meaningLine(root.meanings)
        color: MireltoTheme.onSurface
    }
    Item { visible: root.english || root.draft; width: 1; height: 6 }
    Flow {
        visible: root.english || root.draft
        width: root.width > 0 ? root.width : implicitWidth
        spacing: 8
        EnglishBadge { objectName: "meaning.englishBadge"; visible: root.english }
        DraftBadge { objectName: "meaning.draftBadge"; visible: root.draft }
    }
}

import QtQuick
import Mirelto

// The kanji page without app bar, beside the browser's grid.
Item {
    id: pane
    property string literal: ""
    KanjiDetailVM {
        id: vm
        literal: pane.literal
    }
    KanjiDetailView {
        anchors.fill: parent
        vm: vm
    }
}

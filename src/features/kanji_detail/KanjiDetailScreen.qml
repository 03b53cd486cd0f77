import QtQuick
import QtQuick.Controls
import Mirelto

// The page of one kanji at "/kanji/:literal".
Page {
    id: page
    property var pageSpec: ({})
    objectName: "kanjiDetail"
    background: Rectangle { color: MireltoTheme.background }

    header: ScreenHeader {
        title: "Scheda del kanji"
        backKey: "kanjiDetail.back"
        onBack: vm.back()
    }

    KanjiDetailVM {
        id: vm
        literal: (page.pageSpec.params && page.pageSpec.params.literal) || ""
    }

    PageBody {
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 8
        maxWidth: 1100
        KanjiDetailView {
            width: parent.width
            height: page.height - (page.header ? page.header.height : 0)
            vm: vm
        }
    }
}

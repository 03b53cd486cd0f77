import QtQuick
import QtQuick.Controls
import Mirelto

// The page of one kanji: its glyph, level, readings and meanings.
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

    LoadingView {
        anchors.centerIn: parent
        visible: vm.status === "loading"
    }
    ErrorView {
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 520)
        visible: vm.status === "error"
        keyPrefix: "kanjiDetail.error"
        message: "Non è stato possibile aprire il kanji."
        errorText: vm.errorText
        onRetry: vm.retry()
    }
    Label {
        objectName: "kanjiDetail.notFound"
        anchors.centerIn: parent
        visible: vm.status === "notFound"
        text: "Kanji non trovato."
        font.pixelSize: 16
        color: MireltoTheme.onSurfaceVariant
    }

    Flickable {
        id: scroller
        anchors.fill: parent
        visible: vm.status === "data"
        contentHeight: body.implicitHeight + 48
        clip: true
        ScrollBar.vertical: ScrollBar {}

        PageBody {
            id: body
            x: 16
            y: 24
            width: scroller.width - 32
            maxWidth: 760

            PaperCard {
                width: parent.width
                Column {
                    width: parent.width
                    spacing: 12
                    KanjiGlyph {
                        objectName: "kanjiDetail.glyph"
                        anchors.horizontalCenter: parent.horizontalCenter
                        literal: vm.kanji.literal || ""
                        size: 120
                    }
                    Row {
                        anchors.horizontalCenter: parent.horizontalCenter
                        spacing: 12
                        LevelChip { level: vm.kanji.level || 5 }
                        Label {
                            anchors.verticalCenter: parent.verticalCenter
                            text: AppLocalizations.kanjiStrokes(vm.kanji.strokes || 0)
                            font.pixelSize: 13
                            color: MireltoTheme.onSurfaceVariant
                        }
                    }
                    MeaningText {
                        objectName: "kanjiDetail.meanings"
                        width: parent.width
                        meanings: vm.kanji.meanings || []
                        english: vm.kanji.english === true
                        draft: vm.kanji.draft === true
                        horizontalAlignment: Text.AlignHCenter
                        font.pixelSize: 18
                    }
                    ReadingsBlock {
                        width: parent.width
                        onReadings: vm.kanji.on || ""
                        kunReadings: vm.kanji.kun || ""
                    }
                }
            }
        }
    }
}

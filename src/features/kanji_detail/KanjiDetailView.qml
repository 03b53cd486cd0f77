pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Mirelto

// The body of the kanji page, shared by the route and the browser's pane: the four states of the
// page's data, and with data the main card (strokes, meanings, suggestion, readings), the
// components, the review status with the stamp, and the words.
Item {
    id: view
    required property KanjiDetailVM vm

    // View state only: kept across reloads of the data, never stored.
    property bool showNumbers: false
    property int replayCount: 0
    property bool vocabExpanded: false
    readonly property var page: vm.page
    readonly property bool animate: !MireltoDisplaySettings.reduceAnimations
    Keys.onPressed: (event) => { if (reveal.scrollKey(event)) event.accepted = true }

    LoadingView {
        anchors.centerIn: parent
        visible: view.vm.status === ScreenStatus.Loading
    }
    ErrorView {
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 520)
        visible: view.vm.status === ScreenStatus.Error
        keyPrefix: "kanji.error"
        message: "Non è stato possibile caricare i contenuti."
        errorText: view.vm.errorText
        onRetry: view.vm.retry()
    }
    Label {
        objectName: "kanjiDetail.notFound"
        anchors.centerIn: parent
        visible: view.vm.status === ScreenStatus.NotFound
        text: "Kanji non trovato."
        font.pixelSize: 16
        color: MireltoTheme.onSurfaceVariant
    }


    Flickable {
        id: scroller
        objectName: "kanji.scroll"
        anchors.fill: parent
        visible: view.vm.status === ScreenStatus.Data
        contentHeight: panes.implicitHeight + 32
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        AdaptiveTwoPane {
            id: panes
            x: 0
            y: 8
            width: scroller.width - 8
            breakpoint: 900
            primaryItem: Column {
                spacing: 16
                PaperCard {
                    width: parent.width
                    Column {
                        width: parent.width
                        spacing: 12
                        Item {
                            width: parent.width
                            height: MireltoDisplaySettings.kanjiSize(260)
                            // A new canvas for every replay, so its animation starts over.
                            Repeater {
                                model: view.vm.status === ScreenStatus.Data ? [view.replayCount] : []
                                delegate: KanjiStrokeCanvas {
                                    required property int modelData
                                    objectName: "kanji.strokes." + modelData
                                    anchors.horizontalCenter: parent.horizontalCenter
                                    literal: view.page.literal || ""
                                    strokes: view.page.strokes || []
                                    size: 260
                                    animate: view.animate
                                    showNumbers: view.showNumbers
                                    japaneseScale: MireltoDisplaySettings.japaneseFontScale
                                    inkColor: MireltoTheme.onSurface
                                    guideColor: MireltoTheme.outlineVariant
                                    numberColor: MireltoTheme.primary
                                    numberBackgroundColor: MireltoTheme.card
                                }
                            }
                        }
                        Label {
                            visible: view.page.hasStrokes === false
                            width: parent.width
                            horizontalAlignment: Text.AlignHCenter
                            wrapMode: Text.WordWrap
                            text: "I tratti non sono disponibili per questo kanji."
                            font.pixelSize: 12
                            color: MireltoTheme.onSurfaceVariant
                        }
                        Row {
                            anchors.horizontalCenter: parent.horizontalCenter
                            spacing: 8
                            SelectableChip {
                                id: numbersChip
                                anchors.verticalCenter: parent.verticalCenter
                                objectName: "kanji.strokeNumbers"
                                text: "Numeri dei tratti"
                                mark: "format_list_numbered"
                                selected: view.showNumbers
                                onClicked: view.showNumbers = !view.showNumbers
                            }
                            DailyOutlinedButton {
                                id: replay
                                anchors.verticalCenter: parent.verticalCenter
                                objectName: "kanji.replayStrokes"
                                Keys.onReturnPressed: clicked()
                                Keys.onEnterPressed: clicked()
                                visible: view.animate
                                text: "Rivedi i tratti"
                                iconName: "replay"
                                onClicked: view.replayCount += 1
                            }
                        }
                        Rectangle { width: parent.width; height: 1; color: MireltoTheme.outlineVariant }
                        MeaningText {
                            objectName: "kanji.meaning"
                            width: parent.width
                            meanings: view.page.meanings || []
                            english: view.page.english === true
                            draft: view.page.draft === true
                            font.pixelSize: 22
                            font.weight: Font.DemiBold
                        }
                        Label {
                            visible: view.page.english === true
                            width: parent.width
                            wrapMode: Text.WordWrap
                            text: "Traduzione italiana non disponibile: significato in inglese."
                            font.pixelSize: 12
                            color: MireltoTheme.onSurfaceVariant
                        }
                        Rectangle {
                            objectName: "kanji.suggested"
                            visible: view.page.hasSuggestion === true
                            width: parent.width
                            height: suggested.implicitHeight + 24
                            radius: 12
                            color: Qt.alpha(MireltoTheme.primary, 0.08)
                            Column {
                                id: suggested
                                x: 12
                                y: 12
                                width: parent.width - 24
                                spacing: 6
                                Row {
                                    spacing: 8
                                    Rectangle {
                                        radius: 6
                                        color: MireltoTheme.primaryContainer
                                        implicitWidth: chipText.implicitWidth + 12
                                        implicitHeight: chipText.implicitHeight + 4
                                        Label {
                                            id: chipText
                                            anchors.centerIn: parent
                                            text: "suggerito"
                                            font.pixelSize: 11
                                            font.weight: Font.Medium
                                            color: MireltoTheme.onPrimaryContainer
                                        }
                                    }
                                    Label {
                                        anchors.verticalCenter: parent.verticalCenter
                                        text: "Suggerimento attuale"
                                        font.pixelSize: 12
                                        color: MireltoTheme.onSurfaceVariant
                                    }
                                }
                                Label {
                                    objectName: "kanji.suggested.meanings"
                                    width: parent.width
                                    wrapMode: Text.WordWrap
                                    textFormat: Text.PlainText
                                    text: view.page.suggestion || ""
                                    font.pixelSize: 16
                                    color: MireltoTheme.onSurface
                                }
                                Label {
                                    objectName: "kanji.suggested.note"
                                    visible: text !== ""
                                    width: parent.width
                                    wrapMode: Text.WordWrap
                                    textFormat: Text.PlainText
                                    text: view.page.suggestionNote || ""
                                    font.pixelSize: 12
                                    color: MireltoTheme.onSurfaceVariant
                                }
                            }
                        }
                        Row {
                            spacing: 8
                            LevelChip { level: view.page.level || 5 }
                            Rectangle {
                                radius: 10
                                color: MireltoTheme.surface
                                border.width: 1
                                border.color: MireltoTheme.outlineVariant
                                implicitWidth: strokesLabel.implicitWidth + 16
                                implicitHeight: strokesLabel.implicitHeight + 6
                                Label {
                                    id: strokesLabel
                                    anchors.centerIn: parent
                                    text: AppLocalizations.kanjiStrokes(view.page.strokeCount || 0)
                                    font.pixelSize: 13
                                    color: MireltoTheme.onSurface
                                }
                            }
                        }
                        Label {
                            text: "Letture"
                            font.pixelSize: 15
                            font.weight: Font.DemiBold
                            color: MireltoTheme.onSurface
                        }
                        Repeater {
                            model: [
                                { label: "Letture on", value: view.page.on || "", key: "kanji.onReadings" },
                                { label: "Letture kun", value: view.page.kun || "", key: "kanji.kunReadings" }
                            ]
                            delegate: RowLayout {
                                id: reading
                                required property var modelData
                                width: parent.width
                                spacing: 0
                                Label {
                                    Layout.preferredWidth: 110
                                    Layout.alignment: Qt.AlignTop
                                    text: reading.modelData.label
                                    font.pixelSize: 13
                                    color: MireltoTheme.onSurfaceVariant
                                }
                                Label {
                                    objectName: reading.modelData.key
                                    Layout.fillWidth: true
                                    wrapMode: Text.WordWrap
                                    textFormat: Text.PlainText
                                    text: reading.modelData.value
                                    font.family: MireltoTheme.kanjiFamily
                                    font.pixelSize: 15
                                    color: MireltoTheme.onSurface
                                }
                            }
                        }
                        DailyOutlinedButton {
                            objectName: "kanji.suggestButton"
                            Keys.onReturnPressed: clicked()
                            Keys.onEnterPressed: clicked()
                            text: "Suggerisci significato"
                            iconName: "edit"
                            onClicked: suggestDialog.openFor()
                        }
                    }
                }
                PaperCard {
                    width: parent.width
                    title: "Componenti"
                    Flow {
                        width: parent.width
                        spacing: 8
                        Repeater {
                            model: view.page.components || []
                            delegate: Rectangle {
                                id: component
                                required property string modelData
                                radius: 8
                                color: MireltoTheme.surface
                                border.width: 1
                                border.color: MireltoTheme.outlineVariant
                                implicitWidth: comp.implicitWidth + 20
                                implicitHeight: comp.implicitHeight + 8
                                Label {
                                    id: comp
                                    anchors.centerIn: parent
                                    text: component.modelData
                                    textFormat: Text.PlainText
                                    font.family: "NotoSerifJP"
                                    font.pixelSize: MireltoDisplaySettings.kanjiSize(20)
                                    color: MireltoTheme.onSurface
                                }
                            }
                        }
                        Label {
                            visible: (view.page.components || []).length === 0
                            text: "Nessun componente disponibile"
                            color: MireltoTheme.onSurfaceVariant
                        }
                    }
                }
            }
            secondaryItem: Column {
                spacing: 16
                PaperCard {
                    width: parent.width
                    title: "Stato del ripasso"
                    Column {
                        width: parent.width
                        spacing: 8
                        Row {
                            spacing: 8
                            Icon {
                                name: "timelapse"
                                size: 18
                                color: view.page.consolidated ? MireltoTheme.success : MireltoTheme.primary
                            }
                            Label {
                                objectName: "kanji.fsrsStatus"
                                text: view.page.statusLabel || ""
                                font.pixelSize: 16
                                font.weight: Font.DemiBold
                                color: view.page.consolidated ? MireltoTheme.success : MireltoTheme.primary
                            }
                        }
                        Label {
                            objectName: "kanji.nextReview"
                            text: view.page.nextReview ? AppLocalizations.kanjiNextReview(view.page.nextReview)
                                                       : "Nessun ripasso programmato"
                            color: MireltoTheme.onSurfaceVariant
                        }
                        Rectangle {
                            visible: view.page.hasStamp === true
                            width: parent.width
                            height: 1
                            color: MireltoTheme.outlineVariant
                        }
                        Item {
                            objectName: "kanji.stampLine"
                            visible: view.page.hasStamp === true
                            width: stampLine.implicitWidth
                            height: stampLine.implicitHeight
                            Accessible.role: Accessible.StaticText
                            Accessible.name: AppLocalizations.semStampObtained(view.page.stampLiteral || "",
                                                                               view.page.stampDate || "")
                            StampObtained {
                                id: stampLine
                                literal: view.page.stampLiteral || ""
                                obtainedDate: view.page.stampDate || ""
                                side: 56
                            }
                        }
                    }
                }
                PaperCard {
                    width: parent.width
                    title: "Vocaboli con questo kanji"
                    Column {
                        id: vocabulary
                        width: parent.width
                        spacing: 0
                        readonly property var words: view.page.vocabulary || []
                        Label {
                            visible: vocabulary.words.length === 0
                            width: parent.width
                            wrapMode: Text.WordWrap
                            text: "Nessun vocabolo per il livello obiettivo o per i livelli inferiori."
                            color: MireltoTheme.onSurfaceVariant
                        }
                        Repeater {
                            model: view.vocabExpanded ? vocabulary.words : vocabulary.words.slice(0, 10)
                            delegate: KanjiVocabularyTile {
                                required property var modelData
                                required property int index
                                width: parent.width
                                word: modelData
                                first: index === 0
                            }
                        }
                        Item { visible: showAll.visible; width: 1; height: 12 }
                        DailyOutlinedButton {
                            id: showAll
                            objectName: "kanji.showAllVocabularies"
                            Keys.onReturnPressed: clicked()
                            Keys.onEnterPressed: clicked()
                            visible: !view.vocabExpanded && vocabulary.words.length > 10
                            text: AppLocalizations.kanjiShowAllVocabularies(vocabulary.words.length)
                            onClicked: view.vocabExpanded = true
                        }
                    }
                }
            }
        }
    }

    FocusReveal { id: reveal; flickable: scroller }
    SuggestMeaningDialog {
        id: suggestDialog
        vm: view.vm
    }
}

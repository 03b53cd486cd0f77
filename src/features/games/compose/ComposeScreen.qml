pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Mirelto

// The compose game: the meaning of a studied kanji, its empty slots and eight tiles; a composed
// or given-up kanji shown with its stroke order; after eight, the round's result.
Page {
    id: page
    property var pageSpec: ({})
    objectName: "compose"
    background: Rectangle { color: MireltoTheme.background }

    // Where the keyboard was working, so that focus survives the tiles being rebuilt.
    property string focusArea: ""
    property int focusIndex: 0
    property bool viaKeyboard: false
    property int lastStatus: -1

    function tileWidthFor(count, available) {
        const perRow = Math.max(1, Math.floor((available + 10) / 74))
        return Math.max(0, Math.min(count, perRow) * 74 - 10)
    }
    function focusKey(key) {
        const item = page.findKeyed(page, key)
        if (item) item.forceActiveFocus(page.viaKeyboard ? Qt.TabFocusReason : Qt.OtherFocusReason)
    }
    function findKeyed(item, key) {
        if (!item) return null
        if (item.objectName === key && item.visible) return item
        for (let i = 0; i < item.children.length; ++i) {
            const found = page.findKeyed(item.children[i], key)
            if (found) return found
        }
        return null
    }
    function restoreFocus() {
        const s = vm.status
        const changedPhase = s !== page.lastStatus
        page.lastStatus = s
        if (s === ComposeScreenVM.Status.playing) {
            if (changedPhase) {
                page.focusArea = "tile"
                page.focusIndex = 0
            }
            if (page.focusArea === "slot") {
                for (let i = page.focusIndex; i < vm.slotTiles.length; ++i)
                    if (vm.slotTiles[i] !== "") { page.focusKey("compose.slot." + i); return }
                for (let j = page.focusIndex - 1; j >= 0; --j)
                    if (vm.slotTiles[j] !== "") { page.focusKey("compose.slot." + j); return }
                page.focusArea = "tile"
                page.focusIndex = vm.reserve.length - 1
            }
            if (page.focusArea === "tile" && vm.reserve.length > 0) {
                const i = Math.max(0, Math.min(page.focusIndex, vm.reserve.length - 1))
                page.focusKey("compose.tile." + vm.reserve[i])
            }
        } else if (changedPhase) {
            if (s === ComposeScreenVM.Status.solved) page.focusKey("compose.next")
            else if (s === ComposeScreenVM.Status.finished) page.focusKey("compose.replay")
            else if (s === ComposeScreenVM.Status.unavailable) page.focusKey("compose.unavailableBack")
        }
    }

    header: ToolBar {
        background: Rectangle { color: MireltoTheme.background }
        implicitHeight: 56
        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 4
            anchors.rightMargin: 16
            spacing: 4
            ToolButton {
                objectName: "compose.close"
                contentItem: Icon { name: "close"; size: 24; color: parent.enabled ? MireltoTheme.onSurface : MireltoTheme.onSurfaceVariant }
                Accessible.name: "Chiudi"
                ToolTip.visible: hovered
                ToolTip.text: "Chiudi"
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
                FocusRing { shown: parent.visualFocus; anchors.margins: 2; baseRadius: parent.width / 2 - 5 }
                onClicked: vm.exit()
            }
            Label {
                Layout.fillWidth: true
                Layout.leftMargin: 4
                text: "Componi il kanji"
                elide: Text.ElideRight
                font.pixelSize: 22
                font.weight: Font.DemiBold
                color: MireltoTheme.onSurface
            }
        }
    }

    ComposeScreenVM {
        id: vm
        onChanged: focusLater.start()
    }
    // Puts the focus back once this turn's bindings have settled; repeated starts fold into one.
    Timer {
        id: focusLater
        interval: 0
        onTriggered: page.restoreFocus()
    }

    LoadingView {
        anchors.centerIn: parent
        visible: vm.status === ComposeScreenVM.Status.loading
    }
    ErrorView {
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 520)
        visible: vm.status === ComposeScreenVM.Status.error
        keyPrefix: "compose.error"
        message: "Qualcosa è andato storto."
        errorText: vm.errorText
        onRetry: vm.replay()
    }

    // ---- game ----
    Flickable {
        id: gameScroll
        objectName: "compose.game"
        anchors.fill: parent
        visible: vm.status === ComposeScreenVM.Status.playing
        contentHeight: gameBody.implicitHeight + 48
        clip: true
        ScrollBar.vertical: ScrollBar {}

        PageBody {
            id: gameBody
            x: 16
            y: 24
            width: gameScroll.width - 32
            maxWidth: 760

            Label {
                width: parent.width
                visible: !vm.hasQuestion
                horizontalAlignment: Text.AlignHCenter
                text: "—"
            }
            Column {
                width: parent.width
                visible: vm.hasQuestion
                spacing: 16

                Label {
                    objectName: "compose.progress"
                    text: AppLocalizations.composeProgress(vm.progressNumber)
                    font.pixelSize: 14
                    font.weight: Font.Medium
                    color: MireltoTheme.onSurfaceVariant
                }
                PaperCard {
                    id: card
                    width: parent.width
                    Column {
                        width: parent.width
                        spacing: 16
                        Label {
                            width: parent.width
                            horizontalAlignment: Text.AlignHCenter
                            wrapMode: Text.WordWrap
                            text: "Quale kanji si compone con questo significato?"
                            font.pixelSize: 15
                            color: MireltoTheme.onSurfaceVariant
                        }
                        MeaningText {
                            objectName: "compose.meanings"
                            width: parent.width
                            meanings: vm.meanings
                            english: vm.meaningsEnglish
                            draft: vm.meaningsDraft
                            horizontalAlignment: Text.AlignHCenter
                            font.pixelSize: 26
                            font.weight: Font.Medium
                        }
                        Flow {
                            id: slotFlow
                            width: page.tileWidthFor(vm.slotTiles.length, parent.width)
                            anchors.horizontalCenter: parent.horizontalCenter
                            spacing: 10
                            Repeater {
                                model: vm.slotTiles
                                delegate: Item {
                                    id: slot
                                    required property string modelData
                                    required property int index
                                    width: 64
                                    height: 64
                                    Rectangle {
                                        objectName: "compose.slot." + slot.index
                                        anchors.fill: parent
                                        visible: slot.modelData === ""
                                        radius: 12
                                        color: "transparent"
                                        border.width: 1
                                        border.color: MireltoTheme.outline
                                        Accessible.role: Accessible.StaticText
                                        Accessible.name: "Spazio vuoto " + (slot.index + 1) + " di " + vm.slotTiles.length
                                    }
                                    ComposeTileButton {
                                        objectName: "compose.slot." + slot.index
                                        visible: slot.modelData !== ""
                                        tileText: slot.modelData
                                        inSlot: true
                                        onActivated: (byKeyboard) => {
                                            page.viaKeyboard = byKeyboard
                                            page.focusArea = "slot"
                                            page.focusIndex = slot.index
                                            vm.removeTile(slot.index)
                                        }
                                        onRemoveRequested: activated(true)
                                    }
                                }
                            }
                        }
                        Label {
                            text: "Tessere"
                            font.pixelSize: 13
                            font.weight: Font.Medium
                            color: MireltoTheme.onSurfaceVariant
                        }
                        // The reserve in centred rows, as many tiles a row as the card holds.
                        Column {
                            id: reserveRows
                            readonly property int perRow: Math.max(1, Math.floor((parent.width + 10) / 74))
                            width: parent.width
                            spacing: 10
                            Repeater {
                                model: Math.ceil(vm.reserve.length / reserveRows.perRow)
                                delegate: Row {
                                    id: reserveRow
                                    required property int index
                                    anchors.horizontalCenter: parent.horizontalCenter
                                    spacing: 10
                                    Repeater {
                                        model: Array.from(vm.reserve).slice(reserveRow.index * reserveRows.perRow,
                                                                           (reserveRow.index + 1) * reserveRows.perRow)
                                        delegate: ComposeTileButton {
                                            id: tile
                                            required property string modelData
                                            required property int index
                                            readonly property int position: reserveRow.index * reserveRows.perRow + index
                                            objectName: "compose.tile." + modelData
                                            tileText: modelData
                                            wrong: Array.from(vm.wrongTiles).indexOf(modelData) >= 0
                                            onActivated: (byKeyboard) => {
                                                page.viaKeyboard = byKeyboard
                                                page.focusArea = "tile"
                                                page.focusIndex = tile.position
                                                vm.placeTile(tile.modelData)
                                            }
                                        }
                                    }
                                }
                            }
                        }
                    }
                }
                Rectangle {
                    objectName: "compose.wrongFeedback"
                    visible: vm.wrongTiles.length > 0
                    width: parent.width
                    height: notice.implicitHeight + 24
                    radius: 12
                    color: "transparent"
                    border.width: 1
                    border.color: MireltoTheme.error
                    RowLayout {
                        id: notice
                        x: 14
                        width: parent.width - 28
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 10
                        Icon {
                            name: "refresh"
                            size: 20
                            color: MireltoTheme.error
                        }
                        Label {
                            Layout.fillWidth: true
                            wrapMode: Text.WordWrap
                            text: "Non ancora: le tessere sbagliate sono tornate nella riserva."
                            font.pixelSize: 14
                            color: MireltoTheme.onSurface
                        }
                    }
                }
                DailyOutlinedButton {
                    objectName: "compose.surrender"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "Mi arrendo"
                    iconName: "visibility"
                    Accessible.name: "Mi arrendo"
                    Keys.onReturnPressed: clicked()
                    Keys.onEnterPressed: clicked()
                    onClicked: vm.surrender()
                }
            }
        }
    }

    // ---- solved ----
    Flickable {
        id: solvedScroll
        objectName: "compose.solved"
        anchors.fill: parent
        visible: vm.status === ComposeScreenVM.Status.solved
        contentHeight: solvedBody.implicitHeight + 48
        clip: true
        ScrollBar.vertical: ScrollBar {}

        PageBody {
            id: solvedBody
            x: 16
            y: 24
            width: solvedScroll.width - 32
            maxWidth: 760

            Label {
                width: parent.width
                visible: !vm.hasQuestion
                horizontalAlignment: Text.AlignHCenter
                text: "—"
            }
            Column {
                width: parent.width
                visible: vm.hasQuestion
                spacing: 20
                PaperCard {
                    width: parent.width
                    Column {
                        width: parent.width
                        spacing: 16
                        Label {
                            objectName: "compose.solvedTitle"
                            width: parent.width
                            horizontalAlignment: Text.AlignHCenter
                            text: vm.surrendered ? "La soluzione era questa" : "Composto!"
                            font.pixelSize: 24
                            font.weight: Font.DemiBold
                            color: vm.surrendered ? MireltoTheme.onSurfaceVariant : MireltoTheme.correct
                        }
                        // The composed kanji, made afresh each time one is solved: its strokes once
                        // they have loaded, else the glyph.
                        Repeater {
                            model: vm.status === ComposeScreenVM.Status.solved
                                   && vm.strokesStatus !== ComposeScreenVM.StrokesStatus.ready ? 1 : 0
                            delegate: KanjiGlyph {
                                anchors.horizontalCenter: parent.horizontalCenter
                                objectName: "compose.composed"
                                literal: vm.literal
                                size: 180
                            }
                        }
                        Repeater {
                            model: vm.status === ComposeScreenVM.Status.solved
                                   && vm.strokesStatus === ComposeScreenVM.StrokesStatus.ready ? 1 : 0
                            delegate: KanjiStrokeCanvas {
                                anchors.horizontalCenter: parent.horizontalCenter
                                objectName: "compose.composed." + vm.literal + "." + (vm.surrendered ? "false" : "true")
                                literal: vm.literal
                                strokes: vm.strokes
                                size: 220
                                animate: !vm.surrendered && !MireltoDisplaySettings.reduceAnimations
                                showNumbers: false
                                japaneseScale: MireltoDisplaySettings.japaneseFontScale
                                inkColor: MireltoTheme.onSurface
                                guideColor: MireltoTheme.outlineVariant
                                numberColor: MireltoTheme.primary
                                numberBackgroundColor: MireltoTheme.card
                            }
                        }
                        MeaningText {
                            width: parent.width
                            meanings: vm.meanings
                            english: vm.meaningsEnglish
                            draft: vm.meaningsDraft
                            horizontalAlignment: Text.AlignHCenter
                            font.pixelSize: 18
                        }
                    }
                }
                FilledButton {
                    objectName: "compose.next"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: vm.lastOfRound ? "Concludi il round" : "Continua"
                    iconName: vm.lastOfRound ? "flag" : "arrow_forward"
                    Accessible.name: vm.lastOfRound ? "Concludi il round" : "Continua"
                    Keys.onReturnPressed: clicked()
                    Keys.onEnterPressed: clicked()
                    onClicked: {
                        page.viaKeyboard = activeFocus && visualFocus
                        vm.next()
                    }
                }
            }
        }
    }

    // ---- result ----
    Flickable {
        id: resultScroll
        objectName: "compose.result"
        anchors.fill: parent
        visible: vm.status === ComposeScreenVM.Status.finished
        contentHeight: resultBody.implicitHeight + 48
        clip: true
        ScrollBar.vertical: ScrollBar {}

        PageBody {
            id: resultBody
            x: 16
            y: 24
            width: resultScroll.width - 32
            maxWidth: 760

            Column {
                width: parent.width
                spacing: 0
                Label {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: "完成"
                    font.family: MireltoTheme.kanjiFamily
                    font.pixelSize: MireltoDisplaySettings.kanjiSize(72)
                    color: MireltoTheme.success
                }
                Item { width: 1; height: 12 }
                Label {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: "Round concluso"
                    font.pixelSize: 26
                    font.weight: Font.DemiBold
                    color: MireltoTheme.onSurface
                }
                Item { width: 1; height: 8 }
                Label {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    text: "Bel lavoro! Ogni kanji rimesso insieme è un passo avanti."
                    font.pixelSize: 15
                    color: MireltoTheme.onSurfaceVariant
                }
                Item { width: 1; height: 24 }
                PaperCard {
                    width: parent.width
                    Column {
                        width: parent.width
                        spacing: 12
                        ComposeResultRow {
                            objectName: "compose.result.composed"
                            width: parent.width
                            label: "Kanji composti"
                            value: vm.resultComposed
                        }
                        Flow {
                            width: parent.width
                            visible: vm.composedKanji.length > 0
                            spacing: 8
                            Repeater {
                                model: vm.composedKanji
                                delegate: KanjiGlyph {
                                    required property string modelData
                                    objectName: "compose.result.kanji." + modelData
                                    literal: modelData
                                    size: 32
                                }
                            }
                        }
                        Rectangle { width: parent.width; height: 1; color: MireltoTheme.outlineVariant }
                        ComposeResultRow {
                            objectName: "compose.result.firstTry"
                            width: parent.width
                            label: "Al primo colpo"
                            value: vm.resultFirstTry
                        }
                        Rectangle { width: parent.width; height: 1; color: MireltoTheme.outlineVariant }
                        ComposeResultRow {
                            objectName: "compose.result.total"
                            width: parent.width
                            label: "Kanji del round"
                            value: vm.resultTotal
                        }
                    }
                }
                Item { width: 1; height: vm.newStamps.length > 0 ? 20 : 0 }
                NewStampsSection {
                    width: parent.width
                    stamps: vm.newStamps
                }
                Item { width: 1; height: 24 }
                FilledButton {
                    objectName: "compose.replay"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "Rigioca"
                    iconName: "replay"
                    Accessible.name: "Rigioca"
                    Keys.onReturnPressed: clicked()
                    Keys.onEnterPressed: clicked()
                    onClicked: vm.replay()
                }
                Item { width: 1; height: 12 }
                DailyOutlinedButton {
                    objectName: "compose.exit"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "Torna a Oggi"
                    iconName: "arrow_back"
                    Accessible.name: "Torna a Oggi"
                    Keys.onReturnPressed: clicked()
                    Keys.onEnterPressed: clicked()
                    onClicked: vm.exit()
                }
            }
        }
    }

    // ---- unavailable ----
    Flickable {
        id: unavailableScroll
        objectName: "compose.unavailable"
        anchors.fill: parent
        visible: vm.status === ComposeScreenVM.Status.unavailable
        contentHeight: unavailableBody.implicitHeight + 48
        clip: true

        PageBody {
            id: unavailableBody
            x: 16
            y: 48
            width: unavailableScroll.width - 32
            maxWidth: 560
            Column {
                width: parent.width
                spacing: 16
                ComposePuzzleIcon {
                    anchors.horizontalCenter: parent.horizontalCenter
                    size: 48
                }
                Label {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: "Ancora pochi kanji"
                    font.pixelSize: 26
                    font.weight: Font.DemiBold
                    color: MireltoTheme.onSurface
                }
                Label {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    text: "Componi il kanji si apre quando hai almeno quattro kanji in studio con più componenti. Intanto puoi continuare con la sfida di oggi."
                    font.pixelSize: 15
                    color: MireltoTheme.onSurfaceVariant
                }
                FilledButton {
                    objectName: "compose.unavailableBack"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "Torna a Oggi"
                    iconName: "arrow_back"
                    Accessible.name: "Torna a Oggi"
                    Keys.onReturnPressed: clicked()
                    Keys.onEnterPressed: clicked()
                    onClicked: vm.exit()
                }
            }
        }
    }
}

pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Mirelto

// The daily overview: today's challenge with its action, the games, the exam countdown, the
// kanji of the day and the streak. Every action leads to another route.
Page {
    id: page
    property var pageSpec: ({})
    objectName: "today"
    background: Rectangle { color: MireltoTheme.background }

    TodayVM { id: vm }

    header: ToolBar {
        background: Rectangle { color: MireltoTheme.background }
        implicitHeight: 56
        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 16
            anchors.rightMargin: 8
            spacing: 4
            Label {
                Layout.fillWidth: true
                text: "La sfida di oggi"
                elide: Text.ElideRight
                font.pixelSize: 22
                font.weight: Font.DemiBold
                color: MireltoTheme.onSurface
            }
            Repeater {
                model: [
                    { key: "today.kana", tip: "Tabella dei kana", icon: "table_chart", to: "/kana", kana: true },
                    { key: "today.stamps", tip: "Collezione", icon: "military_tech", to: "/stamps", kana: false },
                    { key: "today.browse", tip: "Consultazione", icon: "grid_view", to: "/browse", kana: false },
                    { key: "today.settings", tip: "Impostazioni", icon: "settings", to: "/settings", kana: false }
                ]
                delegate: ToolButton {
                    id: tool
                    required property var modelData
                    objectName: modelData.key
                    visible: !modelData.kana || vm.kanaEnabled
                    contentItem: Icon { name: tool.modelData.icon; size: 24 }
                    // Reachable by Tab: these are the only ways to the other screens.
                    focusPolicy: Qt.StrongFocus
                    Accessible.name: modelData.tip
                    ToolTip.visible: hovered
                    Keys.onReturnPressed: clicked()
                    Keys.onEnterPressed: clicked()
                    FocusRing { shown: tool.visualFocus; anchors.margins: 2; baseRadius: tool.width / 2 - 5 }
                    ToolTip.text: modelData.tip
                    onClicked: vm.open(modelData.to)
                }
            }
        }
    }

    // The busy indicator and the error view exist only while shown: the page's first frame
    // makes neither.
    Repeater {
        model: vm.status === ScreenStatus.Loading ? 1 : 0
        delegate: LoadingView { anchors.centerIn: parent }
    }
    Repeater {
        model: vm.status === ScreenStatus.Error ? 1 : 0
        delegate: ErrorView {
            anchors.centerIn: parent
            width: Math.min(parent.width - 48, 520)
            keyPrefix: "today.error"
            message: "Non è stato possibile aprire la sfida."
            errorText: vm.errorText
            onRetry: vm.retry()
        }
    }

    FocusReveal { flickable: scroller }

    Flickable {
        id: scroller
        objectName: "today.scroll"
        anchors.fill: parent
        visible: vm.status === ScreenStatus.Data
        contentHeight: body.implicitHeight + 48
        clip: true
        ScrollBar.vertical: ScrollBar {}

        PageBody {
            id: body
            x: 16
            y: 8
            width: scroller.width - 32

            Column {
                width: parent.width
                spacing: 0

                UpdateCard { width: parent.width; placement: "today" }
                Label {
                    objectName: "today.date"
                    text: vm.dateLine
                    font.pixelSize: 14
                    font.weight: Font.Medium
                    color: MireltoTheme.onSurfaceVariant
                }
                Item { width: 1; height: 16 }
                BackupReminderCard { width: parent.width }
                SafariInstallHintCard { width: parent.width }

                // The panes as AdaptiveTwoPane places them, made here: this file's components
                // are bound to it, and this Qt's Loader cannot make a bound component.
                Item {
                    id: panes
                    width: parent.width
                    readonly property real breakpoint: 900
                    readonly property bool twoPanes: Views.twoPanes(width, breakpoint)
                    height: twoPanes ? Math.max(primaryPane.height, secondaryPane.height)
                                     : primaryPane.height + 24 + secondaryPane.height

                    Column {
                        id: primaryPane
                        width: Views.primaryPaneWidth(panes.width, panes.breakpoint)
                        spacing: 20
                        PaperCard {
                            objectName: "today.progress"
                            width: parent.width
                            title: vm.card.title
                            Column {
                                width: parent.width
                                spacing: 0
                                Label {
                                    visible: vm.card.line !== ""
                                    width: parent.width
                                    wrapMode: Text.WordWrap
                                    text: vm.card.line
                                    font.pixelSize: 14
                                    color: MireltoTheme.onSurface
                                    bottomPadding: 16
                                }
                                ProgressBar {
                                    objectName: "today.progressBar"
                                    width: parent.width
                                    value: vm.card.progress
                                    Accessible.name: "Avanzamento della sfida"
                                    Accessible.description: vm.card.progressLabel
                                    background: Rectangle {
                                        implicitHeight: 10
                                        radius: 8
                                        color: MireltoTheme.outlineVariant
                                    }
                                    contentItem: Item {
                                        implicitHeight: 10
                                        Rectangle {
                                            width: parent.width * vm.card.progress
                                            height: parent.height
                                            radius: 8
                                            color: MireltoTheme.primary
                                        }
                                    }
                                }
                                Item { width: 1; height: 8 }
                                Label {
                                    objectName: "today.progressLabel"
                                    text: vm.card.progressLabel
                                    font.pixelSize: 14
                                    font.weight: Font.Medium
                                    color: MireltoTheme.onSurfaceVariant
                                }
                                Item { width: 1; height: 16 }
                                Flow {
                                    width: parent.width
                                    spacing: 12
                                    Repeater {
                                        model: [{ icon: "replay", text: vm.card.dueText }, { icon: "auto_awesome", text: vm.card.newText }]
                                        delegate: Row {
                                            id: figure
                                            required property var modelData
                                            spacing: 6
                                            Icon { name: figure.modelData.icon; size: 18; color: MireltoTheme.onSurfaceVariant; anchors.verticalCenter: parent.verticalCenter }
                                            Label {
                                                anchors.verticalCenter: parent.verticalCenter
                                                text: figure.modelData.text
                                                font.pixelSize: 14
                                                color: MireltoTheme.onSurfaceVariant
                                            }
                                        }
                                    }
                                }
                                Item { width: 1; height: 24 }
                                Label {
                                    objectName: "today.rest"
                                    visible: vm.card.restInsteadOfAction
                                    width: parent.width
                                    wrapMode: Text.WordWrap
                                    text: "Per oggi non c'è altro da fare. Torna domani, con calma."
                                    font.pixelSize: 14
                                    color: MireltoTheme.onSurface
                                }
                                FilledButton {
                                    objectName: vm.card.done ? "today.summary" : "today.start"
                                    visible: !vm.card.restInsteadOfAction
                                    text: vm.card.actionLabel
                                    iconName: vm.card.done ? "check_circle" : "play_arrow"
                                    onClicked: vm.card.done ? vm.openSummary() : vm.startSession()
                                }
                            }
                        }
                        Repeater {
                            model: [
                                { cardKey: "", key: "today.intrusionPlay", icon: "search", kana: false,
                                  title: "Caccia all'intruso", to: "/games/intrusion",
                                  text: "Sessanta secondi tra kanji simili. Puoi giocare e rigiocare quando vuoi." },
                                { cardKey: "", key: "today.composePlay", icon: "extension", kana: false,
                                  title: "Componi il kanji", to: "/games/compose",
                                  text: "Otto kanji da rimettere insieme, una tessera alla volta. Senza fretta." },
                                { cardKey: "today.readingRace", key: "today.readingRacePlay", icon: "speed", kana: false,
                                  title: "Corsa delle letture", to: "/games/reading-race",
                                  text: "Sessanta secondi tra letture on, kun e letture speciali delle parole. Puoi giocare e rigiocare quando vuoi." },
                                { cardKey: "today.kanaIntrusion", key: "today.kanaIntrusionPlay", icon: "search", kana: true,
                                  title: "Caccia ai kana", to: "/games/kana-intrusion",
                                  text: "Sessanta secondi tra kana simili, con il romaji come indizio. Puoi giocare e rigiocare quando vuoi." },
                                { cardKey: "today.readWord", key: "today.readWordPlay", icon: "menu_book", kana: true,
                                  title: "Leggi la parola", to: "/games/read-word",
                                  text: "Parole vere scritte in kana da leggere in romaji, con la trascrizione e il significato dopo ogni risposta." }
                            ]
                            delegate: PaperCard {
                                id: game
                                required property var modelData
                                objectName: modelData.cardKey
                                visible: !modelData.kana || vm.kanaEnabled
                                width: parent.width
                                Column {
                                    width: parent.width
                                    spacing: 0
                                    Row {
                                        spacing: 12
                                        Icon { name: game.modelData.icon; size: 22; color: MireltoTheme.primary; anchors.verticalCenter: parent.verticalCenter }
                                        Label {
                                            anchors.verticalCenter: parent.verticalCenter
                                            text: game.modelData.title
                                            font.pixelSize: 16
                                            font.weight: Font.Medium
                                            color: MireltoTheme.onSurface
                                        }
                                    }
                                    Item { width: 1; height: 8 }
                                    Label {
                                        width: parent.width
                                        wrapMode: Text.WordWrap
                                        text: game.modelData.text
                                        font.pixelSize: 14
                                        color: MireltoTheme.onSurfaceVariant
                                    }
                                    Item { width: 1; height: 16 }
                                    DailyOutlinedButton {
                                        objectName: game.modelData.key
                                        text: "Gioca"
                                        iconName: "play_arrow"
                                        Accessible.name: "Gioca a " + game.modelData.title
                                        onClicked: vm.open(game.modelData.to)
                                    }
                                }
                            }
                        }
                        PaperCard {
                            objectName: "today.exam"
                            width: parent.width
                            title: "Esame"
                            Row {
                                width: parent.width
                                spacing: 12
                                Icon { name: "event"; size: 22; color: MireltoTheme.primary }
                                Label {
                                    objectName: "today.examText"
                                    anchors.verticalCenter: parent.verticalCenter
                                    width: parent.width - 40
                                    wrapMode: Text.WordWrap
                                    text: vm.examLine
                                    font.pixelSize: 16
                                    color: MireltoTheme.onSurface
                                }
                            }
                        }
                    }

                    Column {
                        id: secondaryPane
                        x: panes.twoPanes ? primaryPane.width + 32 : 0
                        y: panes.twoPanes ? 0 : primaryPane.height + 24
                        width: Views.secondaryPaneWidth(panes.width, panes.breakpoint)
                        spacing: 20
                        PaperCard {
                            objectName: "today.kanjiOfTheDayCard"
                            width: parent.width
                            title: "Il kanji del giorno"
                            Repeater {
                                model: vm.kanjiStatus === ScreenStatus.Loading ? 1 : 0
                                delegate: ProgressBar {
                                    width: parent ? parent.width : 0
                                    indeterminate: true
                                }
                            }
                            Label {
                                visible: vm.kanjiStatus === ScreenStatus.Empty
                                text: "—"
                                color: MireltoTheme.onSurfaceVariant
                            }
                            ItemDelegate {
                                id: kotdButton
                                objectName: "today.kanjiOfTheDay"
                                visible: vm.kanjiStatus === ScreenStatus.Data
                                width: parent.width
                                height: implicitContentHeight + 24
                                focusPolicy: Qt.StrongFocus
                                Accessible.name: "Il kanji del giorno"
                                Keys.onReturnPressed: clicked()
                                Keys.onEnterPressed: clicked()
                                background: Item {
                                    Rectangle {
                                        anchors.fill: parent
                                        radius: 12
                                        color: MireltoTheme.onSurface
                                        opacity: kotdButton.pressed ? 0.10 : (kotdButton.hovered ? 0.04 : 0)
                                    }
                                    FocusRing { baseRadius: 12; shown: kotdButton.visualFocus }
                                }
                                onClicked: vm.openKanjiOfTheDay()
                                contentItem: Column {
                                    spacing: 8
                                    // One canvas per reading of the strokes (a new one when they are read
                                    // again); the plain glyph until then or when they cannot be read.
                                    Repeater {
                                        model: vm.strokesStatus === ScreenStatus.Data ? 1 : 0
                                        delegate: KanjiStrokeCanvas {
                                            objectName: "today.kanjiStrokes"
                                            anchors.horizontalCenter: parent ? parent.horizontalCenter : undefined
                                            literal: vm.kanji.literal
                                            strokes: vm.strokes
                                            size: 150
                                            animate: !MireltoDisplaySettings.reduceAnimations
                                            showNumbers: false
                                            japaneseScale: MireltoDisplaySettings.japaneseFontScale
                                            inkColor: MireltoTheme.onSurface
                                            guideColor: MireltoTheme.outlineVariant
                                            numberColor: MireltoTheme.primary
                                            numberBackgroundColor: MireltoTheme.card
                                        }
                                    }
                                    Repeater {
                                        model: vm.strokesStatus === ScreenStatus.Data ? 0 : 1
                                        delegate: KanjiGlyph {
                                            objectName: "today.kanjiGlyph"
                                            anchors.horizontalCenter: parent ? parent.horizontalCenter : undefined
                                            literal: vm.kanji.literal
                                            size: 96
                                        }
                                    }
                                    MeaningText {
                                        objectName: "today.kanjiMeaning"
                                        anchors.horizontalCenter: parent.horizontalCenter
                                        width: Math.min(Math.ceil(lineWidth) + 2, parent.width)
                                        meanings: vm.kanji.meanings
                                        english: vm.kanji.english
                                        draft: vm.kanji.draft
                                        horizontalAlignment: Text.AlignHCenter
                                        font.pixelSize: 16
                                    }
                                    LevelChip {
                                        anchors.horizontalCenter: parent.horizontalCenter
                                        level: vm.kanji.level
                                    }
                                    Label {
                                        anchors.horizontalCenter: parent.horizontalCenter
                                        text: "Apri il kanji"
                                        font.pixelSize: 14
                                        font.weight: Font.Medium
                                        color: MireltoTheme.primary
                                    }
                                }
                            }
                        }
                        StreakSummaryCard {
                            objectName: "today.streak"
                            width: parent.width
                        }
                    }
                }
            }
        }
    }
}

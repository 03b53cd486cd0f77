import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Mirelto

// The read-word game: one kana word at a time, its reading typed in romaji, the verdict with the
// canonical transcription and the meaning, then the round's result.
Page {
    id: page
    property var pageSpec: ({})
    objectName: "readWord"
    background: Rectangle { color: MireltoTheme.background }
    property int lastStatus: -1
    property int lastIndex: -1

    function applyFocus() {
        const s = vm.status
        if (s === ReadWordScreenVM.Status.playing) {
            if (vm.index !== page.lastIndex || page.lastStatus !== s) answer.forceActiveFocus()
        } else if (s !== page.lastStatus) {
            if (s === ReadWordScreenVM.Status.feedback) feedbackCard.focusContinue()
            else if (s === ReadWordScreenVM.Status.finished) result.focusReplay()
            else if (s === ReadWordScreenVM.Status.unavailable) unavailable.focusBack()
        }
        page.lastStatus = s
        page.lastIndex = vm.index
    }
    function check() {
        if (vm.status === ReadWordScreenVM.Status.playing) vm.submit(answer.text)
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
                objectName: "readWord.close"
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
                text: "Leggi la parola"
                elide: Text.ElideRight
                font.pixelSize: 22
                font.weight: Font.DemiBold
                color: MireltoTheme.onSurface
            }
        }
    }

    ReadWordScreenVM {
        id: vm
        property int shownIndex: -1
        onChanged: {
            // A new word starts with an empty field.
            if (vm.index !== shownIndex || vm.status === ReadWordScreenVM.Status.finished) {
                shownIndex = vm.index
                answer.text = ""
            }
            focusLater.start()
        }
    }
    // Moves the focus once this turn's bindings have settled; repeated starts fold into one.
    Timer {
        id: focusLater
        interval: 0
        onTriggered: page.applyFocus()
    }

    LoadingView {
        anchors.centerIn: parent
        visible: vm.status === ReadWordScreenVM.Status.loading
    }
    ErrorView {
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 520)
        visible: vm.status === ReadWordScreenVM.Status.error
        keyPrefix: "readWord.error"
        message: "Qualcosa è andato storto."
        errorText: vm.errorText
        onRetry: vm.replay()
    }

    GameUnavailableView {
        id: unavailable
        anchors.fill: parent
        visible: vm.status === ReadWordScreenVM.Status.unavailable
        viewKey: "readWord.unavailable"
        icon: Component { ReadWordBookIcon { size: 48 } }
        title: "Ancora poche parole"
        message: "Leggi la parola si apre quando conosci abbastanza kana da leggere almeno cinque parole. Intanto puoi continuare con la Tabella dei kana e le sue regole."
        backLabel: "Torna a Oggi"
        backKey: "readWord.unavailableBack"
        onBack: vm.exit()
    }

    Item {
        anchors.fill: parent
        visible: vm.status === ReadWordScreenVM.Status.finished
        PageBody {
            anchors.fill: parent
            maxWidth: 760
            GameRoundResultView {
                id: result
                width: parent.width
                height: page.height - page.header.height
                viewKey: "readWord.result"
                praise: "読"
                title: "Round concluso"
                message: "Bel lavoro! Ogni parola letta è una conquista, una sillaba alla volta."
                rows: vm.resultRows
                newStamps: []
                replayLabel: "Rigioca"
                replayKey: "readWord.replay"
                exitLabel: "Torna a Oggi"
                exitKey: "readWord.exit"
                onReplay: vm.replay()
                onExit: vm.exit()
            }
        }
    }

    Flickable {
        id: gameScroll
        objectName: "readWord.game"
        anchors.fill: parent
        visible: vm.status === ReadWordScreenVM.Status.playing || vm.status === ReadWordScreenVM.Status.feedback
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
                visible: !vm.hasWord
                horizontalAlignment: Text.AlignHCenter
                text: "—"
            }
            Column {
                width: parent.width
                visible: vm.hasWord
                spacing: 16

                Label {
                    objectName: "readWord.progress"
                    text: AppLocalizations.readWordProgress(vm.wordNumber, vm.wordCount)
                    font.pixelSize: 14
                    font.weight: Font.Medium
                    color: MireltoTheme.onSurfaceVariant
                }
                PaperCard {
                    width: parent.width
                    Column {
                        width: parent.width
                        spacing: 14
                        Label {
                            width: parent.width
                            horizontalAlignment: Text.AlignHCenter
                            wrapMode: Text.WordWrap
                            text: "Come si legge questa parola?"
                            font.pixelSize: 15
                            color: MireltoTheme.onSurfaceVariant
                        }
                        // The word: one text when it cannot be split, else its segments side by
                        // side, shrunk together to fit.
                        Item {
                            id: wordBox
                            objectName: "readWord.word"
                            width: parent.width
                            height: Math.max(1, (vm.segments.length > 0 ? segmentRow.implicitHeight : wholeWord.implicitHeight) * wordBox.fit)
                            readonly property real naturalWidth: vm.segments.length > 0 ? segmentRow.implicitWidth : wholeWord.implicitWidth
                            readonly property real fit: naturalWidth > 0 ? Math.min(1, width / naturalWidth) : 1
                            Accessible.role: Accessible.StaticText
                            Accessible.name: vm.word
                            Label {
                                id: wholeWord
                                visible: vm.segments.length === 0
                                anchors.horizontalCenter: parent.horizontalCenter
                                scale: wordBox.fit
                                transformOrigin: Item.Top
                                text: vm.word
                                textFormat: Text.PlainText
                                font.family: MireltoTheme.kanjiFamily
                                font.pixelSize: MireltoDisplaySettings.kanjiSize(80)
                                color: MireltoTheme.onSurface
                            }
                            Row {
                                id: segmentRow
                                visible: vm.segments.length > 0
                                anchors.horizontalCenter: parent.horizontalCenter
                                scale: wordBox.fit
                                transformOrigin: Item.Top
                                spacing: 2
                                Repeater {
                                    model: vm.segments
                                    delegate: Item {
                                        id: segment
                                        required property var modelData
                                        objectName: (modelData.wrong ? "readWord.wrongSegment." : "readWord.segment.") + modelData.start
                                        width: glyph.implicitWidth + (modelData.wrong ? 8 : 0)
                                        height: glyph.implicitHeight + 8
                                        Rectangle {
                                            anchors.fill: parent
                                            visible: segment.modelData.wrong
                                            radius: 10
                                            color: Qt.rgba(MireltoTheme.error.r, MireltoTheme.error.g, MireltoTheme.error.b, 0.14)
                                        }
                                        Rectangle {
                                            visible: segment.modelData.wrong
                                            anchors.left: parent.left
                                            anchors.right: parent.right
                                            anchors.bottom: parent.bottom
                                            anchors.leftMargin: 4
                                            anchors.rightMargin: 4
                                            height: 4
                                            radius: 2
                                            color: MireltoTheme.error
                                        }
                                        Label {
                                            id: glyph
                                            anchors.horizontalCenter: parent.horizontalCenter
                                            text: segment.modelData.text
                                            textFormat: Text.PlainText
                                            font.family: MireltoTheme.kanjiFamily
                                            font.pixelSize: MireltoDisplaySettings.kanjiSize(80)
                                            color: MireltoTheme.onSurface
                                        }
                                    }
                                }
                            }
                        }
                        Label {
                            width: parent.width
                            horizontalAlignment: Text.AlignHCenter
                            wrapMode: Text.WordWrap
                            text: "Scrivi la lettura in romaji."
                            font.pixelSize: 14
                            color: MireltoTheme.onSurfaceVariant
                        }
                        Column {
                            width: Math.min(parent.width, 420)
                            anchors.horizontalCenter: parent.horizontalCenter
                            spacing: 2
                            Label {
                                width: parent.width
                                text: "La tua risposta"
                                font.pixelSize: 12
                                color: MireltoTheme.onSurfaceVariant
                            }
                            TextField {
                                id: answer
                                objectName: "readWord.input"
                                width: parent.width
                                Accessible.name: "La tua risposta"
                                enabled: vm.status === ReadWordScreenVM.Status.playing
                                inputMethodHints: Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase | Qt.ImhPreferLatin
                                EnterKey.type: Qt.EnterKeyDone
                                font.pixelSize: 18
                                onAccepted: page.check()
                            }
                        }
                        FilledButton {
                            objectName: "readWord.check"
                            visible: vm.status === ReadWordScreenVM.Status.playing
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: "Controlla"
                            iconName: "check"
                            Accessible.name: "Controlla"
                            Keys.onReturnPressed: clicked()
                            Keys.onEnterPressed: clicked()
                            onClicked: page.check()
                        }
                    }
                }
                GameFeedbackCard {
                    id: feedbackCard
                    width: parent.width
                    visible: vm.status === ReadWordScreenVM.Status.feedback
                    cardKey: "readWord.feedback"
                    title: vm.answerCorrect ? "Giusto!" : "Non proprio"
                    correct: vm.answerCorrect
                    timedOut: false
                    continueLabel: "Continua"
                    continueKey: "readWord.next"
                    onContinueClicked: vm.next()

                    Item { width: 1; height: 8 }
                    Label {
                        objectName: "readWord.canonical"
                        width: parent.width
                        wrapMode: Text.WordWrap
                        text: AppLocalizations.readWordCanonical(vm.canonicalRomaji)
                        textFormat: Text.PlainText
                        font.pixelSize: 15
                        color: MireltoTheme.onSurface
                    }
                    Item { width: 1; height: 10 }
                    Label {
                        text: "Significato"
                        font.pixelSize: 12
                        color: MireltoTheme.onSurfaceVariant
                    }
                    MeaningText {
                        width: parent.width
                        meanings: vm.meanings
                        english: vm.meaningsEnglish
                        draft: vm.meaningsDraft
                        font.pixelSize: 15
                    }
                    Item { visible: vm.kanjiForm !== ""; width: 1; height: 10 }
                    Label {
                        objectName: "readWord.kanji"
                        visible: vm.kanjiForm !== ""
                        width: parent.width
                        wrapMode: Text.WordWrap
                        text: AppLocalizations.readWordKanji(vm.kanjiForm)
                        textFormat: Text.PlainText
                        font.pixelSize: 15
                        color: MireltoTheme.onSurface
                    }
                }
            }
        }
    }
}

pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Mirelto

// The card of the review screen: question, prompt, answer area and feedback banner.
PaperCard {
    id: card
    property var sessionVm
    property var model: ({})
    readonly property int kind: model.kind ?? -1
    readonly property bool hasFeedback: model.hasFeedback === true
    signal fieldReady(var field)

    Column {
        width: parent.width
        spacing: 16

        Label {
            objectName: "session.question"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: card.model.question || ""
            textFormat: Text.PlainText
            font.pixelSize: 16
            color: MireltoTheme.onSurfaceVariant
        }

        // The prompt.
        Column {
            width: parent.width
            spacing: 6
            KanjiGlyph {
                objectName: "session.prompt"
                visible: [Session.Prompt.Glyph, Session.Prompt.Kana, Session.Prompt.Presentation].indexOf(card.model.promptKind) >= 0
                width: parent.width
                literal: card.model.promptText || ""
                size: card.model.promptKind === Session.Prompt.Presentation ? 112 : 108
                // The size above is the largest: a long word (北アイルランド) shrinks to the
                // card's width instead of running out of it.
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: 16
                wrapMode: Text.NoWrap
                Accessible.name: card.model.promptA11y || ""
            }
            Label {
                visible: card.model.promptKind === Session.Prompt.Presentation
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: card.model.promptSub || ""
                textFormat: Text.PlainText
                font.pixelSize: 28
                color: MireltoTheme.onSurface
            }
            Label {
                objectName: "session.promptSound"
                visible: card.model.promptKind === Session.Prompt.Sound
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: card.model.promptText || ""
                textFormat: Text.PlainText
                font.pixelSize: 36
                font.weight: 600
                font.letterSpacing: 2
                color: MireltoTheme.onSurface
            }
            Column {
                visible: card.model.promptKind === Session.Prompt.Meaning
                width: parent.width
                spacing: 6
                Label {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: "Significato del kanji"
                    font.pixelSize: 13
                    color: MireltoTheme.onSurfaceVariant
                }
                MeaningText {
                    objectName: "session.promptMeaning"
                    width: parent.width
                    meanings: card.model.promptMeaning ? card.model.promptMeaning.meanings : []
                    english: card.model.promptMeaning ? card.model.promptMeaning.english : false
                    draft: card.model.promptMeaning ? card.model.promptMeaning.draft : false
                    horizontalAlignment: Text.AlignHCenter
                    font.pixelSize: 24
                }
            }
        }

        // The answer area; fades whenever the card, its reveal or its feedback change.
        Item {
            id: area
            width: parent.width
            height: areaColumn.implicitHeight
            property string fadeKey: card.model.fadeKey || ""
            onFadeKeyChanged: {
                fade.stop()
                opacity = MireltoDisplaySettings.animationDuration(200) > 0 ? 0 : 1
                fade.start()
            }
            NumberAnimation {
                id: fade
                target: area
                property: "opacity"
                to: 1
                duration: MireltoDisplaySettings.animationDuration(200)
            }

            Column {
                id: areaColumn
                width: parent.width
                spacing: 12

                // Self-rated cards.
                Column {
                    visible: card.kind === Session.Answer.SelfRated
                    width: parent.width
                    spacing: 12
                    Label {
                        visible: !card.model.revealed && !card.hasFeedback
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.WordWrap
                        text: "Premi Spazio o il pulsante per mostrare la risposta."
                        font.pixelSize: 14
                        color: MireltoTheme.onSurfaceVariant
                    }
                    FilledButton {
                        objectName: "session.reveal"
                        visible: !card.model.revealed && !card.hasFeedback
                        anchors.horizontalCenter: parent.horizontalCenter
                        focusPolicy: Qt.NoFocus
                        text: "Mostra la risposta"
                        onClicked: card.sessionVm.reveal()
                    }
                    Column {
                        visible: card.model.revealed === true || card.hasFeedback
                        width: parent.width
                        spacing: 10
                        MeaningText {
                            objectName: "session.answerMeaning"
                            width: parent.width
                            meanings: card.model.answerMeaning ? card.model.answerMeaning.meanings : []
                            english: card.model.answerMeaning ? card.model.answerMeaning.english : false
                            draft: card.model.answerMeaning ? card.model.answerMeaning.draft : false
                            font.pixelSize: 20
                        }
                        ReadingsBlock {
                            visible: !card.model.isWord
                            width: parent.width
                            readingsOn: card.model.readings ? card.model.readings.on : ""
                            readingsKun: card.model.readings ? card.model.readings.kun : ""
                        }
                        Row {
                            visible: card.model.isWord === true
                            width: parent.width
                            spacing: 8
                            Label {
                                // The 96 of the readings' label column; wider only when the label needs it.
                                width: Math.max(96, implicitWidth)
                                text: "Lettura in kana"
                                font.pixelSize: 13
                                color: MireltoTheme.onSurfaceVariant
                                anchors.verticalCenter: parent.verticalCenter
                            }
                            Label {
                                text: card.model.wordReading || ""
                                textFormat: Text.PlainText
                                font.family: MireltoTheme.kanjiFamily
                                font.pixelSize: MireltoDisplaySettings.kanjiSize(18)
                                color: MireltoTheme.onSurface
                            }
                        }
                    }
                    Column {
                        visible: card.model.revealed === true && !card.hasFeedback
                        width: parent.width
                        spacing: 8
                        Label {
                            text: "Come è andata?"
                            font.pixelSize: 15
                            color: MireltoTheme.onSurface
                        }
                        Flow {
                            width: parent.width
                            spacing: 8
                            Repeater {
                                model: [
                                    { n: 1, name: "Di nuovo" }, { n: 2, name: "Difficile" },
                                    { n: 3, name: "Bene" }, { n: 4, name: "Facile" }
                                ]
                                delegate: DailyOutlinedButton {
                                    required property var modelData
                                    objectName: "session.rating." + modelData.n
                                    focusPolicy: Qt.NoFocus
                                    text: modelData.n + " · " + modelData.name
                                    onClicked: card.sessionVm.rate(modelData.n)
                                }
                            }
                        }
                    }
                }

                // Typed cards.
                Column {
                    visible: card.kind === Session.Answer.TypedKana || card.kind === Session.Answer.TypedRomaji
                    width: parent.width
                    spacing: 8
                    Label {
                        width: parent.width
                        wrapMode: Text.WordWrap
                        text: card.model.fieldHint || ""
                        font.pixelSize: 14
                        color: MireltoTheme.onSurfaceVariant
                    }
                    AppTextField {
                        id: field
                        objectName: "session.input"
                        width: parent.width
                        placeholderText: "La tua risposta"
                        font.pixelSize: 24
                        // Only a typed card waiting for its answer may hold the keyboard: a
                        // field enabled behind another card would take the focus back and
                        // swallow the digits and Space meant for the shortcuts.
                        enabled: card.sessionVm.fieldShouldFocus
                        text: card.sessionVm.answerText
                        // The field follows the view model's text, so a conversion of the
                        // typed romaji to kana comes back through the binding.
                        onTextEdited: {
                            const tail = text.length - cursorPosition
                            card.sessionVm.answerText = card.sessionVm.fieldTextAfterEdit(text)
                            if (text !== card.sessionVm.answerText)
                                text = Qt.binding(function() { return card.sessionVm.answerText })
                            cursorPosition = Math.max(0, text.length - tail)
                        }
                        inputMethodHints: card.kind === Session.Answer.TypedRomaji
                                          ? (Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase | Qt.ImhPreferLatin)
                                          : Qt.ImhNone
                        onAccepted: card.sessionVm.check()
                        Component.onCompleted: card.fieldReady(field)
                    }
                    Label {
                        objectName: "session.inputError"
                        visible: card.sessionVm.emptyAnswerError
                        text: "Scrivi una risposta prima di controllare."
                        font.pixelSize: 12
                        color: MireltoTheme.error
                    }
                    FilledButton {
                        objectName: "session.check"
                        visible: !card.hasFeedback
                        focusPolicy: Qt.NoFocus
                        text: "Controlla"
                        onClicked: card.sessionVm.check()
                    }
                }

                // Multiple choice: the options centred, wrapping when the card is narrow.
                Flow {
                    id: choices
                    readonly property int count: (card.model.options || []).length
                    readonly property real cell: (card.model.options && card.model.options.length > 0
                                                  && card.model.options[0].kana) ? 112 : 128
                    readonly property int perRow: Math.max(1, Math.floor((parent.width + spacing) / (cell + spacing)))
                    visible: card.kind === Session.Answer.MultipleChoice
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: count > 0 ? Math.min(parent.width, Math.min(count, perRow) * (cell + spacing) - spacing)
                                     : parent.width
                    spacing: 12
                    Label {
                        visible: choices.count === 0
                        text: "—"
                        color: MireltoTheme.onSurfaceVariant
                    }
                    Repeater {
                        model: card.model.options || []
                        delegate: AbstractButton {
                            id: option
                            required property var modelData
                            objectName: modelData.key
                            readonly property bool kanaOption: modelData.kana
                            width: kanaOption ? 112 : 128
                            height: width
                            enabled: !card.hasFeedback
                            focusPolicy: Qt.NoFocus
                            Accessible.name: modelData.literal
                            onClicked: kanaOption ? card.sessionVm.chooseKana(modelData.literal)
                                                  : card.sessionVm.chooseOption(modelData.literal)
                            background: Rectangle {
                                radius: 16
                                color: option.modelData.look === Session.OptionLook.Right
                                       ? Qt.rgba(MireltoTheme.correct.r, MireltoTheme.correct.g, MireltoTheme.correct.b, 0.12)
                                       : MireltoTheme.surface
                                border.width: option.modelData.look === Session.OptionLook.Right ? 2 : (option.modelData.look === Session.OptionLook.Chosen ? 2 : 1)
                                border.color: option.modelData.look === Session.OptionLook.Right ? MireltoTheme.correct
                                              : (option.modelData.look === Session.OptionLook.Chosen ? MireltoTheme.onSurfaceVariant
                                                                            : MireltoTheme.outlineVariant)
                            }
                            contentItem: KanjiGlyph {
                                literal: option.modelData.literal
                                size: option.kanaOption ? 48 : 56
                                fontSizeMode: Text.HorizontalFit
                                minimumPixelSize: 12
                            }
                        }
                    }
                }

                // A kana presentation.
                Column {
                    visible: card.kind === Session.Answer.Presentation
                    width: parent.width
                    spacing: 12
                    Label {
                        text: "La sua riga"
                        font.pixelSize: 13
                        color: MireltoTheme.onSurfaceVariant
                    }
                    Flow {
                        width: parent.width
                        spacing: 8
                        Repeater {
                            model: card.model.rowCells || []
                            delegate: Rectangle {
                                id: cell
                                required property var modelData
                                width: 64
                                height: 76
                                radius: 10
                                color: modelData.introduced ? MireltoTheme.primaryContainer : MireltoTheme.surface
                                border.width: modelData.current ? 2 : 1
                                border.color: modelData.current ? MireltoTheme.primary : MireltoTheme.outlineVariant
                                Accessible.name: modelData.a11y
                                Column {
                                    anchors.centerIn: parent
                                    KanjiGlyph {
                                        anchors.horizontalCenter: parent.horizontalCenter
                                        literal: cell.modelData.kana
                                        size: 30
                                        color: cell.modelData.introduced ? MireltoTheme.onPrimaryContainer : MireltoTheme.onSurface
                                    }
                                    Label {
                                        anchors.horizontalCenter: parent.horizontalCenter
                                        text: cell.modelData.romaji
                                        textFormat: Text.PlainText
                                        font.pixelSize: 12
                                        color: cell.modelData.introduced ? MireltoTheme.onPrimaryContainer : MireltoTheme.onSurfaceVariant
                                    }
                                }
                            }
                        }
                    }
                    FilledButton {
                        objectName: "session.presentationContinue"
                        visible: !card.hasFeedback
                        focusPolicy: Qt.NoFocus
                        text: "Ho capito"
                        onClicked: card.sessionVm.acknowledge()
                    }
                }
            }
        }

        // The feedback banner.
        Rectangle {
            objectName: "session.feedback"
            visible: card.hasFeedback
            width: parent.width
            height: banner.implicitHeight + 32
            radius: 14
            color: "transparent"
            border.width: card.model.verdict === Session.Verdict.Right ? 2 : 1
            border.color: card.model.verdict === Session.Verdict.Right ? MireltoTheme.correct : MireltoTheme.outlineVariant
            Column {
                id: banner
                x: 16
                y: 16
                width: parent.width - 32
                spacing: 8
                Row {
                    spacing: 8
                    // Right: a check in a filled circle; wrong: an empty circle; self-rated: a check.
                    Rectangle {
                        readonly property bool isRight: card.model.verdict === Session.Verdict.Right
                        anchors.verticalCenter: parent.verticalCenter
                        width: 22
                        height: 22
                        radius: 11
                        color: isRight ? MireltoTheme.correct : "transparent"
                        border.width: card.model.verdict === Session.Verdict.Wrong ? 2 : 0
                        border.color: MireltoTheme.onSurfaceVariant
                        Icon {
                            anchors.centerIn: parent
                            visible: card.model.verdict !== Session.Verdict.Wrong
                            name: "check"
                            size: parent.isRight ? 14 : 18
                            color: parent.isRight ? MireltoTheme.card : MireltoTheme.onSurfaceVariant
                        }
                    }
                    Label {
                        objectName: "session.verdict"
                        anchors.verticalCenter: parent.verticalCenter
                        text: card.model.verdictText || ""
                        textFormat: Text.PlainText
                        font.pixelSize: 18
                        font.weight: Font.DemiBold
                        color: card.model.verdict === Session.Verdict.Right ? MireltoTheme.correct : MireltoTheme.onSurfaceVariant
                    }
                }
                Label {
                    visible: (card.model.answerLine || "") !== ""
                    width: parent.width
                    wrapMode: Text.WordWrap
                    text: card.model.answerLine || ""
                    textFormat: Text.PlainText
                    font.pixelSize: MireltoDisplaySettings.kanjiSize(18)
                    color: MireltoTheme.onSurface
                }
                Label {
                    visible: (card.model.givenLine || "") !== ""
                    width: parent.width
                    wrapMode: Text.WordWrap
                    text: card.model.givenLine || ""
                    textFormat: Text.PlainText
                    font.pixelSize: MireltoDisplaySettings.kanjiSize(15)
                    color: MireltoTheme.onSurfaceVariant
                }
                FilledButton {
                    objectName: "session.next"
                    focusPolicy: Qt.NoFocus
                    text: card.model.continueLabel || ""
                    onClicked: card.sessionVm.next()
                }
            }
        }
    }
}

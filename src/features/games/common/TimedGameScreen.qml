pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Mirelto

// The screen of every timed game: the header with the score and the streak, the two
// countdowns, the question card with its options, the feedback card, the round's result and the
// view shown when the game cannot start. Each game fills in its view model, its texts, its key
// prefix and its prompt; the screen itself holds no rule and binds no shortcut. The keyboard
// follows the play: a new question puts the focus on its first option (Tab moves on, Enter or
// Space picks), the feedback on "Continua", the result on "Rigioca".
Page {
    id: screen
    required property TimedGameVM vm
    property string gameTitle: ""
    property string keyPrefix: ""
    property string closeTooltip: "Chiudi"
    // The game's prompt, shown in the question card under the question line; it takes the
    // card's width (`width: parent.width`).
    property alias prompt: promptSlot.data
    // More content of the feedback card under its detail line (none by default), as wide as the card.
    property alias feedbackExtra: feedbackExtraSlot.data
    property string optionFontFamily: MireltoTheme.kanjiFamily
    property real optionPixelSize: 52
    property real optionBoxWidth: 132
    property real optionBoxHeight: 132
    property string praise: "お見事"
    property string resultMessage: ""
    property string exitLabel: "Torna a Oggi"
    property string unavailableTitle: ""
    property string unavailableMessage: ""
    property Component unavailableIcon: null
    property string gameListKey: ""

    readonly property var round: vm.round
    background: Rectangle { color: MireltoTheme.background }

    function applyFocus() {
        switch (vm.status) {
        case TimedGameVM.Status.playing:
            if (options.count > 0 && options.itemAt(0)) options.itemAt(0).children[0].forceActiveFocus(Qt.TabFocusReason)
            break
        case TimedGameVM.Status.feedback:
            feedbackCard.focusContinue()
            break
        case TimedGameVM.Status.finished:
            result.focusReplay()
            break
        case TimedGameVM.Status.unavailable:
            unavailable.focusBack()
            break
        }
    }
    // The focus moves only when a new question, the feedback, the result or the unavailable view
    // appears: the countdown's ticks leave it where the learner put it.
    property int shownSerial: -1
    property int shownStatus: -1
    onRoundChanged: {
        if (round.questionSerial !== shownSerial || vm.status !== shownStatus) {
            shownSerial = round.questionSerial
            shownStatus = vm.status
            focusLater.start()
        }
    }
    // Once the page has come in, unless the learner has already moved the focus into it.
    StackView.onActivated: if (!screen.activeFocus) focusLater.start()
    // Moves the focus once the bindings of this turn have settled; repeated starts fold into one.
    Timer {
        id: focusLater
        interval: 0
        onTriggered: screen.applyFocus()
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
                objectName: screen.keyPrefix + ".close"
                contentItem: Icon { name: "close"; size: 24; color: parent.enabled ? MireltoTheme.onSurface : MireltoTheme.onSurfaceVariant }
                Accessible.name: screen.closeTooltip
                ToolTip.visible: hovered || visualFocus
                ToolTip.text: screen.closeTooltip
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
                FocusRing { shown: parent.visualFocus; anchors.margins: 2; baseRadius: parent.width / 2 - 5 }
                onClicked: screen.vm.exit()
            }
            Label {
                Layout.fillWidth: true
                Layout.leftMargin: 4
                text: screen.gameTitle
                elide: Text.ElideRight
                font.pixelSize: 22
                font.weight: Font.DemiBold
                color: MireltoTheme.onSurface
            }
        }
    }

    LoadingView {
        anchors.centerIn: parent
        visible: screen.vm.status === TimedGameVM.Status.loading
    }
    ErrorView {
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 520)
        visible: screen.vm.status === TimedGameVM.Status.error
        keyPrefix: screen.keyPrefix + ".error"
        message: "Qualcosa è andato storto."
        errorText: screen.vm.errorText
        onRetry: screen.vm.retry()
    }

    GameUnavailableView {
        id: unavailable
        anchors.fill: parent
        visible: screen.vm.status === TimedGameVM.Status.unavailable
        viewKey: visible ? screen.keyPrefix + ".unavailable" : ""
        icon: screen.unavailableIcon
        title: screen.unavailableTitle
        message: screen.unavailableMessage
        backKey: screen.keyPrefix + ".unavailableBack"
        onBack: screen.vm.exit()
    }

    Item {
        anchors.fill: parent
        visible: screen.vm.status === TimedGameVM.Status.finished
        PageBody {
            anchors.fill: parent
            maxWidth: 760
            GameRoundResultView {
                id: result
                width: parent.width
                height: screen.height - screen.header.height
                viewKey: screen.vm.status === TimedGameVM.Status.finished ? screen.keyPrefix + ".result" : ""
                praise: screen.praise
                message: screen.resultMessage
                rows: screen.round.resultRows
                newStamps: screen.round.newStamps
                replayKey: screen.keyPrefix + ".replay"
                exitLabel: screen.exitLabel
                exitKey: screen.keyPrefix + ".exit"
                onReplay: screen.vm.replay()
                onExit: screen.vm.exit()
            }
        }
    }

    Flickable {
        id: game
        objectName: screen.gameListKey
        anchors.fill: parent
        visible: screen.vm.status === TimedGameVM.Status.playing || screen.vm.status === TimedGameVM.Status.feedback
        contentHeight: body.implicitHeight + 48
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        Label {
            anchors.centerIn: parent
            visible: !screen.round.hasQuestion
            text: "—"
            font.pixelSize: 24
            color: MireltoTheme.onSurfaceVariant
        }

        PageBody {
            id: body
            x: 20
            y: 8
            width: game.width - 40
            maxWidth: 760
            visible: screen.round.hasQuestion

            Column {
                width: parent.width
                spacing: 0
                Item {
                    width: parent.width
                    height: Math.max(score.implicitHeight, streak.implicitHeight)
                    Label {
                        id: score
                        objectName: screen.keyPrefix + ".score"
                        anchors.left: parent.left
                        text: screen.round.scoreText
                        font.pixelSize: 14
                        font.weight: Font.Medium
                        color: MireltoTheme.onSurfaceVariant
                    }
                    Label {
                        id: streak
                        objectName: screen.keyPrefix + ".streak"
                        anchors.right: parent.right
                        text: screen.round.streakText
                        font.pixelSize: 14
                        font.weight: Font.Medium
                        color: MireltoTheme.onSurfaceVariant
                    }
                }
                Item { width: 1; height: 12 }
                GameCountdowns {
                    width: parent.width
                    questionLabel: "Domanda"
                    roundLabel: "Round"
                    questionRemainingMs: screen.round.questionRemainingMs
                    roundRemainingMs: screen.round.roundRemainingMs
                    questionTotalMs: 10000
                    roundTotalMs: 60000
                    keyPrefix: screen.keyPrefix
                }
                Item { width: 1; height: 16 }
                PaperCard {
                    width: parent.width
                    inset: 20
                    Label {
                        objectName: screen.keyPrefix + ".questionLine"
                        // A game whose prompt asks its own question leaves the line empty.
                        visible: text !== ""
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.WordWrap
                        text: screen.round.questionLine
                        font.pixelSize: 16
                        font.weight: Font.Medium
                        color: MireltoTheme.onSurface
                    }
                    Item { visible: screen.round.questionLine !== ""; width: 1; height: 16 }
                    Item {
                        id: promptSlot
                        width: parent.width
                        height: childrenRect.height
                    }
                    Item { width: 1; height: 20 }
                    Flow {
                        id: optionFlow
                        // Centred lines: the flow is as wide as the options that fit in one line.
                        readonly property int perLine: Math.max(1, Math.floor((parent.width + spacing) / (screen.optionBoxWidth + spacing)))
                        readonly property int inLine: Math.min(perLine, Math.max(1, options.count))
                        width: inLine * screen.optionBoxWidth + (inLine - 1) * spacing
                        anchors.horizontalCenter: parent.horizontalCenter
                        spacing: 12
                        Repeater {
                            id: options
                            model: screen.round.options
                            delegate: Item {
                                id: slot
                                required property var modelData
                                required property int index
                                readonly property bool locked: screen.round.locked
                                readonly property bool showTarget: locked && modelData.isTarget
                                readonly property bool showWrong: locked && modelData.isSelected && !modelData.isTarget
                                objectName: showTarget ? screen.keyPrefix + ".correctOption." + modelData.text : ""
                                width: screen.optionBoxWidth
                                height: screen.optionBoxHeight
                                Button {
                                    id: button
                                    objectName: screen.keyPrefix + ".option." + slot.modelData.text
                                    anchors.fill: parent
                                    padding: 0
                                    topInset: 0
                                    bottomInset: 0
                                    leftInset: 0
                                    rightInset: 0
                                    enabled: !slot.locked
                                    Accessible.name: slot.modelData.display
                                    Keys.onReturnPressed: clicked()
                                    Keys.onEnterPressed: clicked()
                                    onClicked: screen.vm.answer(slot.modelData.text)
                                    contentItem: Item {
                                        Column {
                                            anchors.horizontalCenter: parent.horizontalCenter
                                            anchors.verticalCenter: parent.verticalCenter
                                            anchors.verticalCenterOffset: 2
                                            spacing: 4
                                            Label {
                                                // A little room at the sides, so a long reading that
                                                // is scaled down to fit does not touch the border.
                                                width: button.width - 16
                                                horizontalAlignment: Text.AlignHCenter
                                                text: slot.modelData.display
                                                textFormat: Text.PlainText
                                                font.family: screen.optionFontFamily
                                                font.pixelSize: MireltoDisplaySettings.kanjiSize(screen.optionPixelSize)
                                                lineHeight: 1.05
                                                fontSizeMode: Text.HorizontalFit
                                                minimumPixelSize: 14
                                                color: MireltoTheme.onSurface
                                            }
                                            Rectangle {
                                                anchors.horizontalCenter: parent.horizontalCenter
                                                visible: slot.showTarget || slot.showWrong
                                                width: 22
                                                height: 22
                                                radius: 11
                                                color: slot.showTarget ? MireltoTheme.correct : "transparent"
                                                border.width: slot.showTarget ? 0 : 2
                                                border.color: MireltoTheme.onSurfaceVariant
                                                Icon {
                                                    anchors.centerIn: parent
                                                    name: slot.showTarget ? "check" : "close"
                                                    size: slot.showTarget ? 14 : 11
                                                    color: slot.showTarget ? MireltoTheme.card : MireltoTheme.onSurfaceVariant
                                                }
                                            }
                                        }
                                    }
                                    background: Rectangle {
                                        radius: 16
                                        color: slot.showTarget
                                               ? Qt.rgba(MireltoTheme.correct.r, MireltoTheme.correct.g, MireltoTheme.correct.b, 0.12)
                                               : MireltoTheme.surface
                                        border.width: slot.showTarget || button.visualFocus ? 2 : 1
                                        border.color: slot.showTarget ? MireltoTheme.correct
                                                      : (button.visualFocus ? MireltoTheme.primary
                                                         : (slot.showWrong ? MireltoTheme.outline : MireltoTheme.outlineVariant))
                                        Rectangle {
                                            anchors.fill: parent
                                            radius: 16
                                            color: MireltoTheme.primary
                                            opacity: button.down ? 0.12 : (button.hovered && button.enabled ? 0.06 : 0)
                                        }
                                    }
                                }
                            }
                        }
                    }
                }
                Item { visible: screen.round.locked; width: 1; height: 20 }
                GameFeedbackCard {
                    id: feedbackCard
                    visible: screen.round.locked
                    width: parent.width
                    title: screen.round.feedbackTitle
                    correct: screen.round.feedbackCorrect
                    timedOut: screen.round.feedbackTimedOut
                    detail: screen.round.feedbackDetail
                    cardKey: visible ? screen.keyPrefix + ".feedback" : ""
                    continueKey: screen.keyPrefix + ".next"
                    onContinueClicked: screen.vm.next()
                    Item {
                        id: feedbackExtraSlot
                        width: parent.width
                        height: childrenRect.height
                    }
                }
            }
        }
    }
}

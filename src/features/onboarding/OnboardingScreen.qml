import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Mirelto

// The first-run flow: welcome, kana, goal, placement test, verification, known-kanji grid and
// the saving view. Every step is a view of the one state in OnboardingVM; the only way out is the
// finish, which leads to the day.
Page {
    id: page
    property var pageSpec: ({})
    objectName: "onboarding"
    background: Rectangle { color: MireltoTheme.background }

    OnboardingVM { id: vm }

    // Enter on a focused button presses it, as Space does.
    Keys.onPressed: (event) => {
        if (event.key !== Qt.Key_Return && event.key !== Qt.Key_Enter) return
        const item = page.Window.window ? page.Window.window.activeFocusItem : null
        if (item && typeof item.clicked === "function" && typeof item.toggle === "function"
                && item.enabled && item.visible) {
            item.clicked()
            event.accepted = true
        }
    }

    readonly property int shownStep: vm.step
    onShownStepChanged: focusTimer.restart()
    // The first control of a new step takes the focus once the step is laid out.
    Timer {
        id: focusTimer
        interval: 0
        onTriggered: if (stepLoader.item && stepLoader.item.focusFirst) stepLoader.item.focusFirst()
    }

    Loader {
        id: stepLoader
        anchors.fill: parent
        focus: true
        sourceComponent: {
            switch (vm.step) {
            case OnboardingVM.Step.welcome: return welcomeStep
            case OnboardingVM.Step.kana: return kanaStep
            case OnboardingVM.Step.goal: return goalStep
            case OnboardingVM.Step.placement: return placementStep
            case OnboardingVM.Step.verification: return verificationStep
            case OnboardingVM.Step.grid: return gridStep
            default: return savingStep
            }
        }
        onLoaded: focusTimer.restart()
    }

    // ---- welcome ----
    Component {
        id: welcomeStep
        OnboardingScroll {
            id: welcome
            function focusFirst() { startButton.forceActiveFocus(Qt.TabFocusReason) }
            Item { width: 1; height: Math.max(24, (welcome.height - welcomeColumn.implicitHeight) / 2 - 24) }
            ColumnLayout {
                id: welcomeColumn
                width: Math.min(welcome.width - 48, 620)
                anchors.horizontalCenter: parent ? parent.horizontalCenter : undefined
                spacing: 20
                Label {
                    Layout.alignment: Qt.AlignHCenter
                    text: "ミレルト"
                    font.family: MireltoTheme.kanjiFamily
                    font.pixelSize: MireltoDisplaySettings.kanjiSize(96)
                    color: MireltoTheme.onSurface
                    Accessible.name: "Mirelto"
                }
                Label {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    text: "Ti diamo il benvenuto in Mirelto"
                    font.pixelSize: 28
                    font.weight: Font.DemiBold
                    color: MireltoTheme.onSurface
                    Accessible.role: Accessible.Heading
                }
                Label {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    text: "Un po' di giapponese ogni giorno, con calma. Sotto il gioco c'è un ripasso che si adatta a te."
                    font.pixelSize: 16
                    lineHeight: 1.2
                    color: MireltoTheme.onSurfaceVariant
                }
                FilledButton {
                    id: startButton
                    objectName: "onboarding.start"
                    Layout.alignment: Qt.AlignHCenter
                    Layout.topMargin: 8
                    text: "Iniziamo"
                    onClicked: vm.start()
                }
            }
        }
    }

    // ---- kana ----
    Component {
        id: kanaStep
        OnboardingStepLayout {
            title: "Sai leggere hiragana e katakana?"
            onBack: vm.back()
            // The answer already given, else the first one.
            function focusFirst() {
                const chosen = ["none", "katakana", "all"].indexOf(vm.kanaAnswer)
                kanaOptions.itemAt(Math.max(0, chosen)).forceActiveFocus(Qt.TabFocusReason)
            }
            OnboardingScroll {
                anchors.fill: parent
                Label {
                    width: parent.width
                    wrapMode: Text.WordWrap
                    text: "Da qui capiamo se serve il livello Kana, prima dei kanji. Potrai cambiare la scelta nelle impostazioni."
                    font.pixelSize: 15
                    color: MireltoTheme.onSurfaceVariant
                }
                Column {
                    width: parent.width
                    spacing: 12
                    KeyboardGroup.enabled: true
                    Repeater {
                        id: kanaOptions
                        model: [
                            { scope: "none", title: "Sì, tutti e due", subtitle: "Passiamo direttamente ai kanji." },
                            { scope: "katakana", title: "Solo hiragana", subtitle: "Impariamo il katakana, poi arrivano i kanji." },
                            { scope: "all", title: "No, parto da zero", subtitle: "Prima hiragana e katakana, poi i kanji. Il livello obiettivo proposto diventa N5." }
                        ]
                        delegate: OnboardingKanaOption {
                            required property var modelData
                            width: parent ? parent.width : 320
                            objectName: "onboarding.kana." + modelData.scope
                            title: modelData.title
                            subtitle: modelData.subtitle
                            selected: vm.kanaAnswer === modelData.scope
                            onClicked: vm.chooseKanaScope(modelData.scope)
                        }
                    }
                }
                FilledButton {
                    objectName: "onboarding.kanaNext"
                    text: "Continua"
                    enabled: vm.kanaAnswer !== ""
                    onClicked: vm.continueFromKana()
                }
            }
        }
    }

    // ---- goal ----
    Component {
        id: goalStep
        OnboardingStepLayout {
            id: goal
            title: "Il tuo obiettivo"
            onBack: vm.back()
            backEnabled: !vm.testBusy
            // A test that could not start gives its buttons back: the focus returns to them.
            readonly property bool busy: vm.testBusy
            onBusyChanged: if (!busy && vm.step === OnboardingVM.Step.goal) startTestButton.forceActiveFocus(Qt.TabFocusReason)
            function focusFirst() { levelRows.itemAt(5 - vm.targetLevel).forceActiveFocus(Qt.TabFocusReason) }
            OnboardingScroll {
                anchors.fill: parent
                Label {
                    width: parent.width
                    wrapMode: Text.WordWrap
                    text: "Scegli come vuoi studiare. Potrai cambiarlo più avanti."
                    font.pixelSize: 15
                    color: MireltoTheme.onSurfaceVariant
                }
                PaperCard {
                    width: parent.width
                    title: "Livello obiettivo"
                    Column {
                        width: parent.width
                        spacing: 8
                        KeyboardGroup.enabled: true
                        Repeater {
                            id: levelRows
                            model: [5, 4, 3, 2, 1]
                            delegate: TargetLevelOption {
                                required property int modelData
                                width: parent ? parent.width : 320
                                objectName: "onboarding.target." + modelData
                                level: modelData
                                selected: vm.targetLevel === modelData
                                onClicked: vm.setTargetLevel(modelData)
                            }
                        }
                    }
                }
                PaperCard {
                    width: parent.width
                    title: "Data dell'esame (facoltativa)"
                    RowLayout {
                        width: parent.width
                        spacing: 8
                        Label {
                            objectName: "onboarding.examDate"
                            Layout.fillWidth: true
                            text: vm.examDateText
                            font.pixelSize: 16
                            color: MireltoTheme.onSurface
                        }
                        Button {
                            id: chooseDate
                            objectName: "onboarding.chooseDate"
                            text: "Scegli la data"
                            flat: true
                            font.capitalization: Font.MixedCase
                            onClicked: picker.open()
                        }
                        ToolButton {
                            objectName: "onboarding.clearDate"
                            visible: vm.hasExamDate
                            text: "✕"
                            font.pixelSize: 16
                            Accessible.name: "Togli la data"
                            ToolTip.visible: hovered
                            ToolTip.text: "Togli la data"
                            FocusRing { shown: parent.visualFocus; anchors.margins: 2; baseRadius: parent.width / 2 - 5 }
                            onClicked: {
                                vm.clearExamDate()
                                chooseDate.forceActiveFocus(Qt.TabFocusReason)
                            }
                        }
                    }
                    Label {
                        width: parent.width
                        wrapMode: Text.WordWrap
                        text: "Il JLPT si tiene a luglio e dicembre."
                        font.pixelSize: 13
                        color: MireltoTheme.onSurfaceVariant
                    }
                }
                PaperCard {
                    width: parent.width
                    title: "Tempo al giorno"
                    Row {
                        spacing: 0
                        KeyboardGroup.enabled: true
                        Repeater {
                            model: [10, 20, 30]
                            delegate: AbstractButton {
                                id: segment
                                required property int modelData
                                required property int index
                                objectName: "onboarding.dailyMinutes." + modelData
                                readonly property bool selected: vm.dailyMinutes === modelData
                                implicitWidth: Math.max(112, segLabel.implicitWidth + 40)
                                implicitHeight: 44
                                Accessible.role: Accessible.RadioButton
                                Accessible.name: segLabel.text
                                Accessible.checkable: true
                                Accessible.checked: selected
                                onClicked: vm.setDailyMinutes(modelData)
                                background: Rectangle {
                                    color: segment.selected ? MireltoTheme.secondaryContainer : "transparent"
                                    border.width: segment.visualFocus ? 2 : 1
                                    border.color: segment.visualFocus ? MireltoTheme.primary : MireltoTheme.outline
                                    radius: 0
                                }
                                contentItem: Label {
                                    id: segLabel
                                    text: (segment.selected ? "✓ " : "") + segment.modelData + " minuti"
                                    horizontalAlignment: Text.AlignHCenter
                                    verticalAlignment: Text.AlignVCenter
                                    font.pixelSize: 14
                                    font.weight: segment.selected ? Font.DemiBold : Font.Normal
                                    color: segment.selected ? MireltoTheme.onSecondaryContainer : MireltoTheme.onSurface
                                }
                            }
                        }
                    }
                }
                LoadingView {
                    anchors.horizontalCenter: parent ? parent.horizontalCenter : undefined
                    visible: vm.testBusy
                }
                Flow {
                    width: parent.width
                    spacing: 12
                    visible: !vm.testBusy
                    FilledButton {
                        id: startTestButton
                        objectName: "onboarding.startTest"
                        text: vm.fromZero ? "Continua senza test" : "Fai il test d'ingresso"
                        onClicked: vm.fromZero ? vm.skipTest() : vm.startTest()
                        contentItem: Row {
                            spacing: 8
                            Label {
                                anchors.verticalCenter: parent.verticalCenter
                                text: vm.fromZero ? "→" : "✎"
                                font.pixelSize: 16
                                color: MireltoTheme.onPrimary
                                Accessible.ignored: true
                            }
                            Label {
                                anchors.verticalCenter: parent.verticalCenter
                                text: startTestButton.text
                                font: startTestButton.font
                                color: MireltoTheme.onPrimary
                            }
                        }
                    }
                    DailyOutlinedButton {
                        objectName: "onboarding.skipTest"
                        visible: !vm.fromZero
                        topInset: 0
                        bottomInset: 0
                        height: 48
                        text: "Salta il test"
                        onClicked: vm.skipTest()
                    }
                }
                Label {
                    width: parent.width
                    visible: !vm.testBusy
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    text: vm.fromZero
                          ? "Con il percorso da zero il test d'ingresso dei kanji si salta: tutti i livelli restano da studiare."
                          : "Ci vogliono un paio di minuti."
                    font.pixelSize: 13
                    color: MireltoTheme.onSurfaceVariant
                }
            }
            DatePickerDialog {
                id: picker
                keyPrefix: "onboarding.datePicker"
                helpText: "Data dell'esame (facoltativa)"
                minimumDate: vm.examPickerFirst
                maximumDate: vm.examPickerLast
                initialDate: vm.examPickerInitial
                todayDate: vm.todayDate
                onAccepted: (date) => {
                    vm.setExamDate(date)
                    chooseDate.forceActiveFocus(Qt.TabFocusReason)
                }
                onRejected: chooseDate.forceActiveFocus(Qt.TabFocusReason)
            }
        }
    }

    // ---- placement test ----
    Component {
        id: placementStep
        OnboardingStepLayout {
            id: placement
            title: "Test d'ingresso"
            subtitle: vm.testProgress
            backEnabled: !vm.testBusy
            onBack: vm.back()
            readonly property string levelTitle: vm.testLevelTitle
            onLevelTitleChanged: focusTimer.restart()
            // A result that could not be prepared leaves the learner here: the button takes the
            // focus again.
            readonly property bool busy: vm.testBusy
            onBusyChanged: if (!busy && vm.step === OnboardingVM.Step.placement) testNext.forceActiveFocus(Qt.TabFocusReason)
            function focusFirst() {
                if (testTiles.count > 0) testTiles.itemAt(0).forceActiveFocus(Qt.TabFocusReason)
                else testNext.forceActiveFocus(Qt.TabFocusReason)
            }
            OnboardingScroll {
                id: placementScroll
                anchors.fill: parent
                Label {
                    width: parent.width
                    wrapMode: Text.WordWrap
                    text: vm.testLevelTitle
                    font.pixelSize: 24
                    font.weight: Font.DemiBold
                    color: MireltoTheme.onSurface
                }
                Label {
                    width: parent.width
                    wrapMode: Text.WordWrap
                    text: "Per ogni livello, segna i kanji che conosci già. Poi verificheremo qualche risposta con una scelta multipla."
                    font.pixelSize: 15
                    color: MireltoTheme.onSurfaceVariant
                }
                Flow {
                    id: testFlow
                    width: parent.width
                    spacing: 10
                    KeyboardGroup.enabled: true
                    readonly property real tileWidth: vm.tileWidth(width, 150, 10)
                    Repeater {
                        id: testTiles
                        model: vm.testLiterals
                        delegate: OnboardingKanjiTile {
                            required property string modelData
                            objectName: "onboarding.placement." + modelData
                            width: testFlow.tileWidth
                            height: testFlow.tileWidth / 1.15
                            literal: modelData
                            known: vm.revision >= 0 && vm.isSelfKnown(modelData)
                            enabled: !vm.testBusy
                            onClicked: vm.togglePlacement(modelData)
                        }
                    }
                }
                Row {
                    spacing: 16
                    FilledButton {
                        id: testNext
                        objectName: "onboarding.testNext"
                        text: vm.lastTestLevel ? "Calcola il risultato" : "Avanti"
                        enabled: !vm.testBusy
                        onClicked: vm.nextPlacementLevel()
                    }
                    BusyIndicator {
                        visible: vm.testBusy
                        running: visible
                        height: 48
                        width: 48
                    }
                }
            }
        }
    }

    // ---- verification ----
    Component {
        id: verificationStep
        OnboardingStepLayout {
            id: verification
            title: "Verifica"
            subtitle: vm.verifyProgress
            showBack: false
            readonly property string asked: vm.questionKanji
            readonly property bool answered: vm.selectedOption >= 0
            onAskedChanged: focusTimer.restart()
            onAnsweredChanged: if (answered) Qt.callLater(() => verifyNext.forceActiveFocus(Qt.TabFocusReason))
            function focusFirst() {
                if (answered) verifyNext.forceActiveFocus(Qt.TabFocusReason)
                else if (optionButtons.count > 0) optionButtons.itemAt(0).forceActiveFocus(Qt.TabFocusReason)
            }
            OnboardingScroll {
                anchors.fill: parent
                Label {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    text: "Quale significato ha questo kanji?"
                    font.pixelSize: 16
                    color: MireltoTheme.onSurface
                }
                Label {
                    objectName: "onboarding.verify.kanji"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: vm.questionKanji
                    textFormat: Text.PlainText
                    font.family: MireltoTheme.kanjiFamily
                    font.pixelSize: MireltoDisplaySettings.kanjiSize(104)
                    color: MireltoTheme.onSurface
                    Accessible.name: AppLocalizations.semKanji(vm.questionKanji)
                }
                Column {
                    width: parent.width
                    spacing: 10
                    KeyboardGroup.enabled: true
                    Repeater {
                        id: optionButtons
                        model: vm.options
                        delegate: AbstractButton {
                            id: option
                            required property string modelData
                            required property int index
                            readonly property bool isAnswer: verification.answered && index === vm.answerIndex
                            readonly property bool isChosen: index === vm.selectedOption
                            objectName: "onboarding.verify.option." + index
                            width: parent ? parent.width : 320
                            implicitHeight: Math.max(48, optionLabel.implicitHeight + 24)
                            enabled: !verification.answered
                            Accessible.role: Accessible.Button
                            Accessible.name: modelData
                            onClicked: vm.chooseOption(index)
                            background: Rectangle {
                                radius: 14
                                color: "transparent"
                                border.width: option.isAnswer || option.visualFocus ? 2 : 1
                                border.color: option.isAnswer ? MireltoTheme.correct
                                                              : (option.visualFocus ? MireltoTheme.primary : MireltoTheme.outline)
                                Rectangle {
                                    anchors.fill: parent
                                    radius: 14
                                    color: MireltoTheme.onSurface
                                    opacity: option.pressed ? 0.10 : (option.hovered && option.enabled ? 0.04 : 0)
                                }
                            }
                            contentItem: RowLayout {
                                spacing: 8
                                Label {
                                    id: optionLabel
                                    Layout.fillWidth: true
                                    Layout.leftMargin: 16
                                    text: option.modelData
                                    textFormat: Text.PlainText
                                    wrapMode: Text.WordWrap
                                    horizontalAlignment: Text.AlignLeft
                                    font.pixelSize: 15
                                    color: option.isAnswer ? MireltoTheme.correct : MireltoTheme.onSurface
                                    // Once answered, the options neither right nor chosen step back.
                                    opacity: verification.answered && !option.isAnswer && !option.isChosen ? 0.6 : 1
                                }
                                Label {
                                    Layout.rightMargin: 16
                                    visible: option.isAnswer
                                    text: "✓"
                                    font.pixelSize: 16
                                    font.weight: Font.Bold
                                    color: MireltoTheme.correct
                                }
                            }
                        }
                    }
                }
                Row {
                    spacing: 16
                    visible: verification.answered
                    FilledButton {
                        id: verifyNext
                        objectName: "onboarding.verify.next"
                        text: vm.lastQuestion ? "Calcola il risultato" : "Avanti"
                        enabled: !vm.testBusy
                        onClicked: vm.nextVerification()
                    }
                    BusyIndicator {
                        visible: vm.testBusy
                        running: visible
                        height: 48
                        width: 48
                    }
                }
            }
        }
    }

    // ---- known-kanji grid ----
    Component {
        id: gridStep
        OnboardingStepLayout {
            id: grid
            title: "Segna i kanji che conosci"
            backEnabled: !vm.saving
            onBack: vm.back()
            function focusFirst() {
                if (levelChips.count > 0) levelChips.itemAt(0).forceActiveFocus(Qt.TabFocusReason)
            }
            ColumnLayout {
                anchors.fill: parent
                spacing: 10
                Label {
                    Layout.fillWidth: true
                    wrapMode: Text.WordWrap
                    text: "Tocca i kanji che conosci già. I kanji segnati entreranno nel ripasso con un programma leggero."
                    font.pixelSize: 15
                    color: MireltoTheme.onSurfaceVariant
                }
                Label {
                    Layout.fillWidth: true
                    visible: vm.testSkipped
                    wrapMode: Text.WordWrap
                    text: "Test saltato: puoi segnare i kanji noti nella griglia."
                    font.pixelSize: 14
                    color: MireltoTheme.onSurface
                }
                Flow {
                    Layout.fillWidth: true
                    visible: vm.resultLines.length > 0
                    spacing: 8
                    Repeater {
                        model: vm.resultLines
                        delegate: Rectangle {
                            required property string modelData
                            radius: 8
                            color: MireltoTheme.surface
                            border.width: 1
                            border.color: MireltoTheme.outlineVariant
                            implicitWidth: chipText.implicitWidth + 20
                            implicitHeight: chipText.implicitHeight + 10
                            Label {
                                id: chipText
                                anchors.centerIn: parent
                                text: parent.modelData
                                font.pixelSize: 13
                                color: MireltoTheme.onSurface
                            }
                        }
                    }
                }
                Label {
                    objectName: "onboarding.gridCount"
                    Layout.fillWidth: true
                    text: vm.gridCount
                    font.pixelSize: 16
                    font.weight: Font.DemiBold
                    color: MireltoTheme.onSurface
                }
                Label {
                    Layout.fillWidth: true
                    wrapMode: Text.WordWrap
                    text: "Tocca un kanji per segnarlo come conosciuto."
                    font.pixelSize: 13
                    color: MireltoTheme.onSurfaceVariant
                }
                Flow {
                    Layout.fillWidth: true
                    spacing: 8
                    KeyboardGroup.enabled: true
                    Repeater {
                        id: levelChips
                        model: vm.gridLevels
                        delegate: AbstractButton {
                            id: chip
                            required property var modelData
                            readonly property bool selected: vm.gridLevel === modelData
                            objectName: "onboarding.grid.level." + modelData
                            implicitWidth: chipLabel.implicitWidth + (selected ? 44 : 28)
                            implicitHeight: 36
                            Accessible.role: Accessible.RadioButton
                            Accessible.name: chipLabel.text
                            Accessible.checkable: true
                            Accessible.checked: selected
                            onClicked: vm.chooseGridLevel(modelData)
                            background: Rectangle {
                                radius: 8
                                color: chip.selected ? MireltoTheme.secondaryContainer : "transparent"
                                border.width: chip.visualFocus ? 2 : 1
                                border.color: chip.visualFocus ? MireltoTheme.primary : MireltoTheme.outline
                            }
                            contentItem: Label {
                                id: chipLabel
                                text: (chip.selected ? "✓ " : "") + "N" + chip.modelData
                                horizontalAlignment: Text.AlignHCenter
                                verticalAlignment: Text.AlignVCenter
                                font.pixelSize: 14
                                font.weight: Font.DemiBold
                                color: chip.selected ? MireltoTheme.onSecondaryContainer : MireltoTheme.onSurface
                            }
                        }
                    }
                }
                Item {
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    Layout.minimumHeight: 120
                    LoadingView {
                        anchors.centerIn: parent
                        visible: vm.gridLoading
                    }
                    OnboardingScroll {
                        id: gridScroll
                        anchors.fill: parent
                        visible: !vm.gridLoading
                        bottomPadding: 8
                        Flow {
                            id: kanjiFlow
                            width: parent.width - 12
                            spacing: 8
                            KeyboardGroup.enabled: true
                            readonly property real tileWidth: vm.tileWidth(width, 72, 8)
                            Repeater {
                                model: vm.gridLiterals
                                delegate: OnboardingKanjiTile {
                                    required property string modelData
                                    objectName: "onboarding.grid.kanji." + modelData
                                    width: kanjiFlow.tileWidth
                                    height: kanjiFlow.tileWidth
                                    showState: false
                                    literal: modelData
                                    known: vm.revision >= 0 && vm.isGridKnown(modelData)
                                    onClicked: vm.toggleGrid(modelData)
                                }
                            }
                        }
                    }
                }
                FilledButton {
                    objectName: "onboarding.gridFinish"
                    Layout.bottomMargin: 16
                    text: "Inizia la sfida"
                    enabled: !vm.saving
                    onClicked: vm.finish()
                }
            }
        }
    }

    // ---- saving ----
    Component {
        id: savingStep
        Item {
            Label {
                anchors.centerIn: parent
                width: Math.min(parent.width - 48, 520)
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                text: "Sto preparando il tuo ripasso…"
                font.pixelSize: 18
                color: MireltoTheme.onSurface
            }
        }
    }
}

pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Mirelto

// The goal: target level, optional exam date, minutes a day, then the placement test or its skip.
OnboardingStepLayout {
    id: goal
    required property OnboardingVM vm
    title: "Il tuo obiettivo"
    onBack: goal.vm.back()
    backEnabled: !goal.vm.testBusy
    // A test that could not start gives its buttons back: the focus returns to them.
    readonly property bool busy: goal.vm.testBusy
    onBusyChanged: if (!busy && goal.vm.step === OnboardingVM.Step.goal) startTestButton.forceActiveFocus(Qt.TabFocusReason)
    function focusFirst() { levelRows.itemAt(5 - goal.vm.targetLevel).forceActiveFocus(Qt.TabFocusReason) }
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
                        selected: goal.vm.targetLevel === modelData
                        onClicked: goal.vm.setTargetLevel(modelData)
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
                    text: goal.vm.examDateText
                    font.pixelSize: 16
                    color: MireltoTheme.onSurface
                }
                Button {
                    id: chooseDate
                    objectName: "onboarding.chooseDate"
                    text: "Scegli la data"
                    Accessible.name: "Scegli la data dell'esame"
                    flat: true
                    font.capitalization: Font.MixedCase
                    onClicked: picker.open()
                }
                ToolButton {
                    objectName: "onboarding.clearDate"
                    visible: goal.vm.hasExamDate
                    contentItem: Icon { name: "close"; size: 24; color: parent.enabled ? MireltoTheme.onSurface : MireltoTheme.onSurfaceVariant }
                    Accessible.name: "Togli la data"
                    ToolTip.visible: hovered
                    ToolTip.text: "Togli la data"
                    FocusRing { shown: parent.visualFocus; anchors.margins: 2; baseRadius: parent.width / 2 - 5 }
                    onClicked: {
                        goal.vm.clearExamDate()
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
                        readonly property bool selected: goal.vm.dailyMinutes === modelData
                        implicitWidth: Math.max(112, segment.contentItem.implicitWidth + 40)
                        implicitHeight: 44
                        Accessible.role: Accessible.RadioButton
                        Accessible.name: segment.modelData + " minuti"
                        Accessible.checkable: true
                        Accessible.checked: selected
                        onClicked: goal.vm.setDailyMinutes(modelData)
                        background: Rectangle {
                            color: segment.selected ? MireltoTheme.secondaryContainer : "transparent"
                            border.width: segment.visualFocus ? 2 : 1
                            border.color: segment.visualFocus ? MireltoTheme.primary : MireltoTheme.outline
                            radius: 0
                        }
                        contentItem: IconText {
                            iconName: segment.selected ? "check" : ""
                            text: segment.modelData + " minuti"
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
            visible: goal.vm.testBusy
        }
        Flow {
            width: parent.width
            spacing: 12
            visible: !goal.vm.testBusy
            FilledButton {
                id: startTestButton
                objectName: "onboarding.startTest"
                text: goal.vm.fromZero ? "Continua senza test" : "Fai il test d'ingresso"
                iconName: goal.vm.fromZero ? "arrow_forward" : "edit"
                onClicked: goal.vm.fromZero ? goal.vm.skipTest() : goal.vm.startTest()
            }
            DailyOutlinedButton {
                objectName: "onboarding.skipTest"
                visible: !goal.vm.fromZero
                topInset: 0
                bottomInset: 0
                height: 48
                text: "Salta il test"
                onClicked: goal.vm.skipTest()
            }
        }
        Label {
            width: parent.width
            visible: !goal.vm.testBusy
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: goal.vm.fromZero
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
        minimumDate: goal.vm.examPickerFirst
        maximumDate: goal.vm.examPickerLast
        initialDate: goal.vm.examPickerInitial
        todayDate: goal.vm.todayDate
        onAccepted: (date) => {
            goal.vm.setExamDate(date)
            chooseDate.forceActiveFocus(Qt.TabFocusReason)
        }
        onRejected: chooseDate.forceActiveFocus(Qt.TabFocusReason)
    }
}

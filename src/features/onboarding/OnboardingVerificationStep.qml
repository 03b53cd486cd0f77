pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Mirelto

// The verification: one multiple-choice meaning question per kanji checked.
OnboardingStepLayout {
    id: verification
    required property OnboardingVM vm
    // The first control of the step should take the focus again, once laid out.
    signal focusRequested()
    title: "Verifica"
    subtitle: verification.vm.verifyProgress
    showBack: false
    readonly property string asked: verification.vm.questionKanji
    readonly property bool answered: verification.vm.selectedOption >= 0
    onAskedChanged: verification.focusRequested()
    onAnsweredChanged: if (answered) focusNextLater.restart()
    // Once the answer shows, the way on takes the focus.
    Timer {
        id: focusNextLater
        interval: 0
        onTriggered: verifyNext.forceActiveFocus(Qt.TabFocusReason)
    }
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
            text: verification.vm.questionKanji
            textFormat: Text.PlainText
            font.family: MireltoTheme.kanjiFamily
            font.pixelSize: MireltoDisplaySettings.kanjiSize(104)
            color: MireltoTheme.onSurface
            Accessible.name: AppLocalizations.semKanji(verification.vm.questionKanji)
        }
        Column {
            width: parent.width
            spacing: 10
            KeyboardGroup.enabled: true
            Repeater {
                id: optionButtons
                model: verification.vm.options
                delegate: AbstractButton {
                    id: option
                    required property string modelData
                    required property int index
                    readonly property bool isAnswer: verification.answered && index === verification.vm.answerIndex
                    readonly property bool isChosen: index === verification.vm.selectedOption
                    objectName: "onboarding.verify.option." + index
                    width: parent ? parent.width : 320
                    implicitHeight: Math.max(48, option.contentItem.implicitHeight + 24)
                    enabled: !verification.answered
                    Accessible.role: Accessible.Button
                    Accessible.name: modelData
                    onClicked: verification.vm.chooseOption(index)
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
                        Icon {
                            Layout.rightMargin: 16
                            visible: option.isAnswer
                            name: "check"
                            size: 16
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
                text: verification.vm.lastQuestion ? "Calcola il risultato" : "Avanti"
                enabled: !verification.vm.testBusy
                onClicked: verification.vm.nextVerification()
            }
            BusyIndicator {
                visible: verification.vm.testBusy
                running: visible
                height: 48
                width: 48
            }
        }
    }
}

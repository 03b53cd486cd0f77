pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Mirelto

// Whether the learner reads hiragana and katakana: three answers, each a kana scope.
OnboardingStepLayout {
    id: kana
    required property OnboardingVM vm
    title: "Sai leggere hiragana e katakana?"
    onBack: kana.vm.back()
    // The answer already given, else the first one.
    readonly property var answers: ["none", "katakana", "all"]
    function focusFirst() {
        const chosen = kana.answers.indexOf(kana.vm.kanaAnswer)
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
                    selected: kana.vm.kanaAnswer === modelData.scope
                    onClicked: kana.vm.chooseKanaScope(modelData.scope)
                }
            }
        }
        FilledButton {
            objectName: "onboarding.kanaNext"
            text: "Continua"
            enabled: kana.vm.kanaAnswer !== ""
            onClicked: kana.vm.continueFromKana()
        }
    }
}

pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Mirelto

// The placement test: per level, the kanji the learner marks as known.
OnboardingStepLayout {
    id: placement
    required property OnboardingVM vm
    // The first control of the step should take the focus again, once laid out.
    signal focusRequested()
    title: "Test d'ingresso"
    subtitle: placement.vm.testProgress
    backEnabled: !placement.vm.testBusy
    onBack: placement.vm.back()
    readonly property string levelTitle: placement.vm.testLevelTitle
    onLevelTitleChanged: placement.focusRequested()
    // A result that could not be prepared leaves the learner here: the button takes the
    // focus again.
    readonly property bool busy: placement.vm.testBusy
    onBusyChanged: if (!busy && placement.vm.step === OnboardingVM.Step.placement) testNext.forceActiveFocus(Qt.TabFocusReason)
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
            text: placement.vm.testLevelTitle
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
            readonly property real tileWidth: placement.vm.tileWidth(width, 150, 10)
            Repeater {
                id: testTiles
                model: placement.vm.testLiterals
                delegate: OnboardingKanjiTile {
                    required property string modelData
                    objectName: "onboarding.placement." + modelData
                    width: testFlow.tileWidth
                    height: testFlow.tileWidth / 1.15
                    literal: modelData
                    known: placement.vm.revision >= 0 && placement.vm.isSelfKnown(modelData)
                    enabled: !placement.vm.testBusy
                    onClicked: placement.vm.togglePlacement(modelData)
                }
            }
        }
        Row {
            spacing: 16
            FilledButton {
                id: testNext
                objectName: "onboarding.testNext"
                text: placement.vm.lastTestLevel ? "Calcola il risultato" : "Avanti"
                enabled: !placement.vm.testBusy
                onClicked: placement.vm.nextPlacementLevel()
            }
            BusyIndicator {
                visible: placement.vm.testBusy
                running: visible
                height: 48
                width: 48
            }
        }
    }
}

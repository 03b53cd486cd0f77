import QtQuick
import QtQuick.Controls
import Mirelto

// The first-run flow: welcome, kana, goal, placement test, verification, known-kanji grid and
// the saving view. Every step is a view of the one state in OnboardingVM; the only way out is the
// finish, which leads to the day.
Page {
    id: page
    property var pageSpec: ({})
    objectName: "onboarding"
    background: Rectangle { color: MireltoTheme.background }

    OnboardingVM { id: onboardingVm }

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

    readonly property int shownStep: onboardingVm.step
    onShownStepChanged: { page.showStep(); focusTimer.restart() }
    Component.onCompleted: page.showStep()
    // The first control of a new step takes the focus once the step is laid out.
    Timer {
        id: focusTimer
        interval: 0
        onTriggered: page.focusFirstOf(stepLoader.item)
    }
    // Every step offers focusFirst(); the steps share no type that declares it.
    function focusFirstOf(step) {
        if (step && step.focusFirst) step.focusFirst()
    }

    // Each step is its own file, loaded with the view model as its required property.
    function stepFile(step: int): string {
        switch (step) {
        case OnboardingVM.Step.welcome: return "OnboardingWelcomeStep.qml"
        case OnboardingVM.Step.kana: return "OnboardingKanaStep.qml"
        case OnboardingVM.Step.goal: return "OnboardingGoalStep.qml"
        case OnboardingVM.Step.placement: return "OnboardingPlacementStep.qml"
        case OnboardingVM.Step.verification: return "OnboardingVerificationStep.qml"
        case OnboardingVM.Step.grid: return "OnboardingGridStep.qml"
        default: return "OnboardingSavingStep.qml"
        }
    }
    function showStep() {
        const file = page.stepFile(onboardingVm.step)
        const url = Qt.resolvedUrl(file)
        if (String(stepLoader.source) === String(url)) return
        stepLoader.setSource(url, file === "OnboardingSavingStep.qml" ? {} : { vm: onboardingVm })
    }

    Loader {
        id: stepLoader
        anchors.fill: parent
        focus: true
        onLoaded: focusTimer.restart()
    }
    // The placement and the verification ask for the focus again when their question changes.
    Connections {
        target: stepLoader.item
        ignoreUnknownSignals: true
        function onFocusRequested() { focusTimer.restart() }
    }
}

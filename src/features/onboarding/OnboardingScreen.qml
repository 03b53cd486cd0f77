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
    onShownStepChanged: focusTimer.restart()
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

    Loader {
        id: stepLoader
        anchors.fill: parent
        focus: true
        sourceComponent: {
            switch (onboardingVm.step) {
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

    Component {
        id: welcomeStep
        OnboardingWelcomeStep { vm: onboardingVm }
    }
    Component {
        id: kanaStep
        OnboardingKanaStep { vm: onboardingVm }
    }
    Component {
        id: goalStep
        OnboardingGoalStep { vm: onboardingVm }
    }
    Component {
        id: placementStep
        OnboardingPlacementStep { vm: onboardingVm; onFocusRequested: focusTimer.restart() }
    }
    Component {
        id: verificationStep
        OnboardingVerificationStep { vm: onboardingVm; onFocusRequested: focusTimer.restart() }
    }
    Component {
        id: gridStep
        OnboardingGridStep { vm: onboardingVm }
    }
    Component {
        id: savingStep
        OnboardingSavingStep { }
    }
}

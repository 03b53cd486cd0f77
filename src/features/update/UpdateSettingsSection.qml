import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Mirelto

// The "Aggiornamenti" card of the settings screen: installed version, last check, the
// automatic-check switch, "Cerca ora" with its outcome line, and the update card of a known
// release (ignored ones included). After a manual check that found a release, the enclosing
// scrollable brings the card into view.
PaperCard {
    id: root
    objectName: "settings.update"
    title: "Aggiornamenti"

    UpdateSettingsVM {
        id: vm
        onReleaseFound: root.revealCard()
    }

    function enclosingFlickable() {
        for (let p = root.parent; p; p = p.parent)
            if (p instanceof Flickable) return p
        return null
    }
    function revealCard() {
        const flick = enclosingFlickable()
        if (!flick || !updateCard.shown) return
        const top = updateCard.mapToItem(flick.contentItem, 0, 0).y
        const wanted = Math.max(0, Math.min(top + updateCard.height - flick.height + 16,
                                            flick.contentHeight - flick.height))
        if (wanted <= flick.contentY) return
        scroll.target = flick
        scroll.to = wanted
        scroll.restart()
    }
    NumberAnimation {
        id: scroll
        property: "contentY"
        duration: MireltoDisplaySettings.animationDuration(300)
        easing.type: Easing.InOutQuad
    }

    Label {
        objectName: "settings.update.version"
        width: parent.width
        wrapMode: Text.Wrap
        text: vm.versionLine
        textFormat: Text.PlainText
        font.pixelSize: 14
        color: MireltoTheme.onSurface
    }
    Item { width: 1; height: 12; visible: vm.loading }
    ProgressBar {
        visible: vm.loading
        width: parent.width
        indeterminate: true
    }
    Item { width: 1; height: 8; visible: !vm.loading }
    Label {
        objectName: "settings.update.lastCheck"
        visible: !vm.loading
        width: parent.width
        text: vm.lastCheckLine
        font.pixelSize: 12
        color: MireltoTheme.onSurfaceVariant
    }
    Item { width: 1; height: 4; visible: !vm.loading }
    SwitchDelegate {
        id: toggle
        objectName: "settings.update.checkOnStartup"
        visible: !vm.loading
        width: parent.width
        leftPadding: 0
        rightPadding: 0
        checked: vm.checkOnStartup
        // The text places the switch at the end of the row; the labels below draw it.
        text: "Cerca aggiornamenti automaticamente"
        Accessible.name: text
        Accessible.description: "Al massimo una volta al giorno"
        contentItem: Column {
            rightPadding: toggle.indicator.width + 12
            spacing: 2
            Label {
                width: toggle.availableWidth - toggle.indicator.width - 12
                wrapMode: Text.Wrap
                text: "Cerca aggiornamenti automaticamente"
                font.pixelSize: 16
                color: MireltoTheme.onSurface
            }
            Label {
                width: toggle.availableWidth - toggle.indicator.width - 12
                wrapMode: Text.Wrap
                text: "Al massimo una volta al giorno"
                font.pixelSize: 13
                color: MireltoTheme.onSurfaceVariant
            }
        }
        // The style draws the knob through a shadow layer that the software renderer leaves
        // empty, which would show a bare track; flat, with an outline in place of the shadow, the
        // knob shows with every renderer, the light knob of "off" on a light card included.
        Component.onCompleted: toggle.flattenKnob(indicator)
        // The style's indicator item is not one the linter knows, hence the untyped argument.
        function flattenKnob(styled) {
            styled.Material.elevation = 0
            styled.handle.border.width = 1
            styled.handle.border.color = Qt.binding(() => MireltoTheme.outline)
        }
        // Enter and Return toggle the focused switch as Space does.
        Keys.onReturnPressed: { toggle.toggle(); toggle.toggled() }
        Keys.onEnterPressed: { toggle.toggle(); toggle.toggled() }
        // The switch follows the state: a click asks, the state answers.
        onToggled: {
            vm.setCheckOnStartup(checked)
            checked = Qt.binding(() => vm.checkOnStartup)
        }
    }
    Item { width: 1; height: 8; visible: !vm.loading }
    DailyOutlinedButton {
        id: checkNow
        objectName: "settings.update.checkNow"
        visible: !vm.loading
        enabled: !vm.checking
        text: "Cerca ora"
        iconName: "refresh"
        Accessible.name: "Cerca ora"
        onClicked: vm.checkNow()
        Keys.onReturnPressed: vm.checkNow()
        Keys.onEnterPressed: vm.checkNow()
    }
    Item { width: 1; height: 12; visible: !vm.loading && vm.checking }
    ProgressBar {
        objectName: "settings.update.checking"
        visible: !vm.loading && vm.checking
        width: parent.width
        indeterminate: true
    }
    Item { width: 1; height: 12; visible: !vm.loading && vm.resultLine !== "" }
    Label {
        objectName: "settings.update.result"
        visible: !vm.loading && vm.resultLine !== ""
        width: parent.width
        wrapMode: Text.Wrap
        text: vm.resultLine
        textFormat: Text.PlainText
        font.pixelSize: 14
        color: MireltoTheme.onSurface
    }
    Item { width: 1; height: 12; visible: !vm.loading && updateCard.shown }
    UpdateCard {
        id: updateCard
        objectName: "settings.update.card"
        visible: !vm.loading && shown
        width: parent.width
        placement: "settings"
    }
}

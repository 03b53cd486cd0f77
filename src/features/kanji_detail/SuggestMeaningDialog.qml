import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Mirelto

// The learner's own meanings for the kanji, with an optional note. "Salva" stores them (the
// page then reloads); "Annulla", Escape or a tap outside close it without storing anything.
Dialog {
    id: dialog
    required property var vm
    property string errorText: ""
    objectName: "kanji.suggest"
    title: "Suggerisci significato"
    header: Label {
        leftPadding: 24
        topPadding: 24
        rightPadding: 24
        text: dialog.title
        font.pixelSize: 22
        font.weight: Font.DemiBold
        color: MireltoTheme.onSurface
    }
    modal: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    // The dialog takes the keyboard focus, so that Escape reaches it and closes it as "Annulla" does.
    focus: true
    // The page behind dims to black in both themes (the style's own dimmer turns light in the dark
    // theme and washes the page out).
    Overlay.modal: Rectangle {
        objectName: "kanji.suggest.barrier"
        color: Qt.rgba(0, 0, 0, 0.54)
    }
    // The opening and closing of the dialog follow the reduce-animations choice like every other
    // animation (reading the flag ties the durations to its changes).
    enter: Transition {
        NumberAnimation {
            property: "opacity"; from: 0; to: 1
            duration: MireltoDisplaySettings.reduceAnimations !== undefined ? MireltoDisplaySettings.animationDuration(150) : 0
        }
        NumberAnimation {
            property: "scale"; from: 0.9; to: 1; easing.type: Easing.OutQuint
            duration: MireltoDisplaySettings.reduceAnimations !== undefined ? MireltoDisplaySettings.animationDuration(220) : 0
        }
    }
    exit: Transition {
        NumberAnimation {
            property: "opacity"; from: 1; to: 0
            duration: MireltoDisplaySettings.reduceAnimations !== undefined ? MireltoDisplaySettings.animationDuration(150) : 0
        }
    }
    anchors.centerIn: Overlay.overlay
    width: Math.min(480, (parent ? parent.width : 480) - 32)
    parent: Overlay.overlay

    function openFor() {
        meanings.text = dialog.vm.suggestMeanings
        note.text = dialog.vm.suggestNote
        dialog.errorText = ""
        dialog.open()
    }
    onOpened: meanings.forceActiveFocus()
    function save() {
        const error = dialog.vm.saveSuggestion(meanings.text, note.text)
        if (error !== "") {
            dialog.errorText = error
            return
        }
        dialog.close()
    }

    // The dialog's one child, not its contentItem: the dialog takes its implicit size all the same.
    Flickable {
        anchors.fill: parent
        implicitHeight: Math.min(fields.implicitHeight, 320)
        contentHeight: fields.implicitHeight
        clip: true
        ColumnLayout {
            id: fields
            width: parent.width
            spacing: 4
            Label { id: meaningsLabel; text: "Significati (separati da virgola)"; font.pixelSize: 12; color: MireltoTheme.onSurfaceVariant }
            TextField {
                id: meanings
                objectName: "kanji.suggest.meanings"
                Accessible.name: meaningsLabel.text
                Layout.fillWidth: true
                inputMethodHints: Qt.ImhNoPredictiveText
                KeyNavigation.tab: note
                onAccepted: dialog.save()
            }
            Label {
                objectName: "kanji.suggest.error"
                visible: dialog.errorText !== ""
                text: dialog.errorText
                font.pixelSize: 12
                color: MireltoTheme.error
            }
            Item { width: 1; height: 8 }
            Label { id: noteLabel; text: "Nota (facoltativa)"; font.pixelSize: 12; color: MireltoTheme.onSurfaceVariant }
            TextField {
                id: note
                objectName: "kanji.suggest.note"
                Accessible.name: noteLabel.text
                Layout.fillWidth: true
                KeyNavigation.tab: cancel
                onAccepted: dialog.save()
            }
        }
    }
    background: Rectangle {
        radius: 24
        color: MireltoTheme.card
        border.width: 1
        border.color: MireltoTheme.outlineVariant
    }
    footer: Item {
        implicitHeight: actions.implicitHeight + 24
        Row {
            id: actions
            anchors.right: parent.right
            anchors.rightMargin: 24
            anchors.top: parent.top
            spacing: 8
            Button {
                id: cancel
                objectName: "kanji.suggest.cancel"
                Accessible.name: text
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
                anchors.verticalCenter: parent.verticalCenter
                text: "Annulla"
                flat: true
                font.capitalization: Font.MixedCase
                onClicked: dialog.close()
            }
            FilledButton {
                objectName: "kanji.suggest.save"
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
                text: "Salva"
                onClicked: dialog.save()
            }
        }
    }
}

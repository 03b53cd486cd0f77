pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Mirelto

// The modal dialogs of the data card: the import preview and the reset confirmation (the file
// dialogs of the export and the import are the platform's). Each dialog gives the view model one
// answer; closing a dialog any other way (Esc) answers no. Each body is a content child of its
// popup rather than the contentItem, which is built deferred: the functions above and the
// popup's height reach into the body by id.
Item {
    id: root
    required property SettingsVM vm

    function openImportPreview() { preview.answered = false; preview.open() }
    function closeImportPreview() { preview.answered = true; preview.close() }
    function openReset() { reset.answered = false; resetField.text = ""; reset.open() }
    function closeReset() { reset.answered = true; reset.close() }

    // ---- import preview ----
    Popup {
        id: preview
        property bool answered: false
        modal: true
        focus: true
        anchors.centerIn: Overlay.overlay
        width: Math.min(480, (Overlay.overlay ? Overlay.overlay.width : 480) - 32)
        height: Math.min(previewLayout.implicitHeight + topPadding + bottomPadding,
                         (Overlay.overlay ? Overlay.overlay.height : 700) - 32)
        padding: 24
        closePolicy: Popup.CloseOnEscape
        background: Rectangle {
            radius: 28
            color: MireltoTheme.card
            border.width: 1
            border.color: MireltoTheme.outlineVariant
        }
        onClosed: if (!answered) root.vm.answerImport(false)
        ColumnLayout {
            id: previewLayout
            anchors.fill: parent
            objectName: "settings.import.preview"
            spacing: 16
            Label {
                Layout.fillWidth: true
                wrapMode: Text.WordWrap
                text: "Anteprima dell'importazione"
                font.pixelSize: 22
                color: MireltoTheme.onSurface
            }
            Flickable {
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.preferredHeight: previewBody.implicitHeight
                contentHeight: previewBody.implicitHeight
                clip: true
                ScrollBar.vertical: ScrollBar {}
                Column {
                    id: previewBody
                    width: parent.width
                    spacing: 8
                    Label {
                        width: parent.width
                        wrapMode: Text.WordWrap
                        text: root.vm.previewExportedAt
                        font.pixelSize: 14
                        color: MireltoTheme.onSurface
                    }
                    Label {
                        width: parent.width
                        text: root.vm.previewSchema
                        font.pixelSize: 13
                        color: MireltoTheme.onSurfaceVariant
                    }
                    Item { width: 1; height: 4 }
                    Repeater {
                        model: root.vm.previewRows
                        delegate: SettingsCountRow {
                            required property var modelData
                            width: previewBody.width
                            label: modelData.label
                            count: modelData.count
                        }
                    }
                    Item { width: 1; height: 4 }
                    Label {
                        width: parent.width
                        wrapMode: Text.WordWrap
                        text: "I dati attuali verranno sostituiti. L'operazione non si può annullare."
                        font.pixelSize: 14
                        color: MireltoTheme.error
                    }
                }
            }
            RowLayout {
                Layout.alignment: Qt.AlignRight
                spacing: 8
                Button {
                    font.capitalization: Font.MixedCase
                    // The harmless answer holds the focus: a stray Enter after the file dialog
                    // never replaces the data.
                    focus: true
                    objectName: "settings.import.cancel"
                    text: "Annulla"
                    flat: true
                    Keys.onReturnPressed: clicked()
                    Keys.onEnterPressed: clicked()
                    onClicked: root.vm.answerImport(false)
                }
                FilledButton {
                    id: confirmImport
                    objectName: "settings.import.confirm"
                    text: "Sostituisci i dati"
                    Keys.onReturnPressed: clicked()
                    Keys.onEnterPressed: clicked()
                    onClicked: root.vm.answerImport(true)
                }
            }
        }
    }

    // ---- reset ----
    Popup {
        id: reset
        property bool answered: false
        modal: true
        focus: true
        anchors.centerIn: Overlay.overlay
        width: Math.min(520, (Overlay.overlay ? Overlay.overlay.width : 520) - 32)
        height: Math.min(resetLayout.implicitHeight + topPadding + bottomPadding,
                         (Overlay.overlay ? Overlay.overlay.height : 700) - 32)
        padding: 24
        closePolicy: Popup.CloseOnEscape
        background: Rectangle {
            radius: 28
            color: MireltoTheme.card
            border.width: 1
            border.color: MireltoTheme.outlineVariant
        }
        onClosed: if (!answered) root.vm.answerReset("")
        ColumnLayout {
            id: resetLayout
            anchors.fill: parent
            objectName: "settings.reset.dialog"
            spacing: 16
            Label {
                Layout.fillWidth: true
                wrapMode: Text.WordWrap
                text: "Azzerare tutti i dati?"
                font.pixelSize: 22
                color: MireltoTheme.onSurface
            }
            Flickable {
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.preferredHeight: resetBody.implicitHeight
                contentHeight: resetBody.implicitHeight
                clip: true
                ScrollBar.vertical: ScrollBar {}
                Column {
                    id: resetBody
                    width: parent.width
                    spacing: 8
                    Label {
                        width: parent.width
                        wrapMode: Text.WordWrap
                        text: "Verranno cancellati tutti i dati di studio salvati su questo dispositivo:"
                        font.pixelSize: 14
                        color: MireltoTheme.onSurface
                    }
                    Repeater {
                        model: root.vm.resetRows
                        delegate: SettingsCountRow {
                            required property var modelData
                            width: resetBody.width
                            label: modelData.label
                            count: modelData.count
                        }
                    }
                    Label {
                        width: parent.width
                        wrapMode: Text.WordWrap
                        text: "L'operazione non si può annullare. Kanji, vocaboli e contenuti dell'app restano."
                        font.pixelSize: 14
                        color: MireltoTheme.error
                    }
                    Rectangle {
                        visible: root.vm.resetNeedsExport
                        width: parent.width
                        height: advice.implicitHeight + 24
                        radius: 8
                        color: MireltoTheme.dark ? Qt.rgba(0.55, 0.11, 0.11, 1) : Qt.rgba(1.0, 0.85, 0.84, 1)
                        Column {
                            id: advice
                            x: 12
                            y: 12
                            width: parent.width - 24
                            spacing: 8
                            Label {
                                width: parent.width
                                wrapMode: Text.WordWrap
                                text: "Non hai ancora esportato i progressi, oppure l'ultima esportazione risale a più di un giorno fa. Esporta prima di azzerare."
                                font.pixelSize: 14
                                color: MireltoTheme.dark ? Qt.rgba(1.0, 0.85, 0.84, 1) : Qt.rgba(0.25, 0.0, 0.02, 1)
                            }
                            Button {
                                id: exportFirstButton
                                font.capitalization: Font.MixedCase
                                objectName: "settings.reset.exportFirst"
                                text: "Esporta prima"
                                Accessible.name: text
                                flat: true
                                contentItem: IconText {
                                    iconName: "upload"
                                    text: exportFirstButton.text
                                    font: exportFirstButton.font
                                    color: MireltoTheme.primary
                                }
                                background: Rectangle {
                                    implicitHeight: 40
                                    radius: 20
                                    color: "transparent"
                                    border.width: exportFirstButton.visualFocus ? 2 : 1
                                    border.color: exportFirstButton.visualFocus ? MireltoTheme.primary : MireltoTheme.outline
                                }
                                Keys.onReturnPressed: clicked()
                                Keys.onEnterPressed: clicked()
                                onClicked: root.vm.answerReset("exportFirst")
                            }
                        }
                    }
                    Label {
                        width: parent.width
                        wrapMode: Text.WordWrap
                        text: "Scrivi AZZERA per confermare."
                        font.pixelSize: 14
                        color: MireltoTheme.onSurface
                    }
                    TextField {
                        id: resetField
                        focus: true
                        objectName: "settings.reset.field"
                        width: parent.width
                        placeholderText: "AZZERA"
                        font.capitalization: Font.AllUppercase
                        inputMethodHints: Qt.ImhUppercaseOnly | Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
                        Accessible.name: "Scrivi AZZERA per confermare."
                        leftPadding: 12
                        rightPadding: 12
                        background: Rectangle {
                            implicitHeight: 48
                            radius: 4
                            color: "transparent"
                            border.width: resetField.activeFocus ? 2 : 1
                            border.color: resetField.activeFocus ? MireltoTheme.primary : MireltoTheme.outline
                        }
                        onAccepted: if (confirmReset.enabled) confirmReset.clicked()
                    }
                }
            }
            RowLayout {
                Layout.alignment: Qt.AlignRight
                spacing: 8
                Button {
                    font.capitalization: Font.MixedCase
                    objectName: "settings.reset.cancel"
                    text: "Annulla"
                    flat: true
                    Keys.onReturnPressed: clicked()
                    Keys.onEnterPressed: clicked()
                    onClicked: root.vm.answerReset("cancel")
                }
                Button {
                    font.capitalization: Font.MixedCase
                    id: confirmReset
                    objectName: "settings.reset.confirm"
                    text: "Azzera"
                    enabled: root.vm.resetConfirmationAccepted(resetField.text)
                    Material.background: MireltoTheme.error
                    Material.foreground: "white"
                    Keys.onReturnPressed: clicked()
                    Keys.onEnterPressed: clicked()
                    onClicked: root.vm.answerReset("reset")
                }
            }
        }
    }
}

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Mirelto

// "Dati di studio": the last export, and the export, import and reset of the whole progress.
// While one of them runs the three buttons are disabled and a progress bar shows.
PaperCard {
    id: card
    required property SettingsVM vm
    title: "Dati di studio"

    Column {
        width: parent.width
        spacing: 12

        Label {
            width: parent.width
            wrapMode: Text.WordWrap
            text: "I dati di studio restano su questo dispositivo. Esporta un file di backup per tenerli al sicuro o per spostarli su un altro dispositivo."
            font.pixelSize: 14
            color: MireltoTheme.onSurfaceVariant
        }
        Label {
            objectName: "settings.lastExport"
            width: parent.width
            wrapMode: Text.WordWrap
            text: card.vm.lastExportText
            font.pixelSize: 14
            color: MireltoTheme.onSurface
        }
        ProgressBar {
            objectName: "settings.busy"
            visible: card.vm.busy
            width: parent.width
            indeterminate: true
        }
        Flow {
            width: parent.width
            spacing: 12
            Button {
                id: exportButton
                font.capitalization: Font.MixedCase
                objectName: "settings.export"
                text: "Esporta i progressi"
                Accessible.name: text
                enabled: !card.vm.busy
                contentItem: IconText {
                    iconName: "upload"
                    text: exportButton.text
                    font: exportButton.font
                    color: MireltoTheme.onSecondaryContainer
                }
                background: Rectangle {
                    implicitHeight: 40
                    radius: 20
                    color: parent.enabled ? MireltoTheme.secondaryContainer : MireltoTheme.surfaceContainerHighest
                    border.width: exportButton.visualFocus ? 2 : 0
                    border.color: MireltoTheme.primary
                }
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
                onClicked: card.vm.exportData()
            }
            Button {
                id: importButton
                font.capitalization: Font.MixedCase
                objectName: "settings.import"
                text: "Importa i progressi"
                Accessible.name: text
                enabled: !card.vm.busy
                flat: true
                contentItem: IconText {
                    iconName: "download"
                    text: importButton.text
                    font: importButton.font
                    color: parent.enabled ? MireltoTheme.primary : MireltoTheme.onSurfaceVariant
                }
                background: Rectangle {
                    implicitHeight: 40
                    radius: 20
                    color: "transparent"
                    border.width: importButton.visualFocus ? 2 : 1
                    border.color: importButton.visualFocus ? MireltoTheme.primary : MireltoTheme.outline
                }
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
                onClicked: card.vm.importData()
            }
        }
        Rectangle { width: parent.width; height: 1; color: MireltoTheme.outlineVariant }
        Button {
            id: resetButton
            font.capitalization: Font.MixedCase
            objectName: "settings.reset"
            text: "Azzera tutti i dati"
            Accessible.name: text
            enabled: !card.vm.busy
            flat: true
            contentItem: IconText {
                iconName: "delete_forever"
                text: resetButton.text
                font: resetButton.font
                color: parent.enabled ? MireltoTheme.error : MireltoTheme.onSurfaceVariant
            }
            Material.foreground: MireltoTheme.error
            Keys.onReturnPressed: clicked()
            Keys.onEnterPressed: clicked()
            onClicked: card.vm.resetData()
        }
        Label {
            width: parent.width
            wrapMode: Text.WordWrap
            text: "Cancella schede, storico e impostazioni e riparte dalla configurazione iniziale."
            font.pixelSize: 13
            color: MireltoTheme.onSurfaceVariant
        }
    }
}

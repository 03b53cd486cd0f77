pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Mirelto

// The settings: every control saves at once and shows what is stored; below them the data card
// (export, import, reset), the updates and the links to the credits, the about page and the
// privacy page.
Page {
    id: page
    property var pageSpec: ({})
    objectName: "settings"
    background: Rectangle { color: MireltoTheme.background }

    header: ScreenHeader {
        title: "Impostazioni"
        backKey: "settings.back"
        backLabel: "Torna indietro"
        onBack: vm.back()
    }

    SettingsVM {
        id: vm
        onExamDatePickerRequested: examPicker.open()
        onImportPreviewRequested: dialogs.openImportPreview()
        onResetDialogRequested: dialogs.openReset()
        onImportPreviewClosed: dialogs.closeImportPreview()
        onResetDialogClosed: dialogs.closeReset()
    }

    LoadingView {
        anchors.centerIn: parent
        visible: vm.status === ScreenStatus.Loading
    }
    ErrorView {
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 520)
        visible: vm.status === ScreenStatus.Error
        keyPrefix: "settings.error"
        message: "Non è stato possibile caricare i progressi."
        onRetry: vm.retry()
    }

    FocusReveal { flickable: scroller }

    Flickable {
        id: scroller
        objectName: "settings.scroller"
        anchors.fill: parent
        visible: vm.status === ScreenStatus.Data
        contentHeight: body.implicitHeight + 48
        clip: true
        ScrollBar.vertical: ScrollBar {}

        PageBody {
            id: body
            x: 16
            y: 8
            width: scroller.width - 32
            maxWidth: 680

            Column {
                width: parent.width
                spacing: 20

                PaperCard {
                    width: parent.width
                    title: "Tema"
                    SettingsSegmented {
                        width: parent.width
                        keyPrefix: "settings.theme"
                        selected: vm.themeMode
                        options: [
                            { value: "system", label: "Sistema", icon: "brightness_auto" },
                            { value: "light", label: "Chiaro", icon: "light_mode" },
                            { value: "dark", label: "Scuro", icon: "dark_mode" }
                        ]
                        onChosen: value => vm.chooseTheme(value)
                    }
                }

                PaperCard {
                    width: parent.width
                    title: "Livello obiettivo"
                    Column {
                        width: parent.width
                        spacing: 8
                        KeyboardGroup.enabled: true
                        Repeater {
                            model: [5, 4, 3, 2, 1]
                            delegate: TargetLevelOption {
                                required property int modelData
                                objectName: "settings.target." + modelData
                                width: parent.width
                                level: modelData
                                selected: vm.targetLevel === modelData
                                focusPolicy: Qt.StrongFocus
                                Keys.onReturnPressed: clicked()
                                Keys.onEnterPressed: clicked()
                                onClicked: vm.chooseTargetLevel(modelData)
                            }
                        }
                    }
                }

                PaperCard {
                    width: parent.width
                    title: "Kana"
                    Column {
                        width: parent.width
                        spacing: 12
                        Label {
                            width: parent.width
                            wrapMode: Text.WordWrap
                            text: "Scegli quali kana studiare. Se restringi la scelta, le schede già fatte restano salvate e ripartono quando riallarghi."
                            font.pixelSize: 13
                            color: MireltoTheme.onSurfaceVariant
                        }
                        SettingsSegmented {
                            objectName: "settings.kanaScope"
                            width: parent.width
                            keyPrefix: "settings.kanaScope"
                            selected: vm.kanaScope
                            options: [
                                { value: "none", label: "Nessuno" },
                                { value: "katakana", label: "Katakana" },
                                { value: "all", label: "Tutti" }
                            ]
                            onChosen: value => vm.chooseKanaScope(value)
                        }
                    }
                }

                PaperCard {
                    width: parent.width
                    title: "Tempo al giorno"
                    SettingsSegmented {
                        width: parent.width
                        keyPrefix: "settings.dailyMinutes"
                        selected: vm.dailyMinutes
                        options: [
                            { value: 10, label: "10 minuti" },
                            { value: 20, label: "20 minuti" },
                            { value: 30, label: "30 minuti" }
                        ]
                        onChosen: value => vm.chooseDailyMinutes(value)
                    }
                }

                PaperCard {
                    width: parent.width
                    title: "Data dell'esame"
                    RowLayout {
                        width: parent.width
                        spacing: 8
                        Label {
                            objectName: "settings.examDate"
                            Layout.fillWidth: true
                            text: vm.examDateText
                            font.pixelSize: 16
                            color: MireltoTheme.onSurface
                        }
                        Button {
                            font.capitalization: Font.MixedCase
                            objectName: "settings.examDate.pick"
                            text: "Scegli la data"
                            Accessible.name: text
                            flat: true
                            Keys.onReturnPressed: clicked()
                            Keys.onEnterPressed: clicked()
                            onClicked: vm.openExamDatePicker()
                        }
                        ToolButton {
                            objectName: "settings.examDate.clear"
                            visible: vm.hasExamDate
                            contentItem: Icon { name: "close"; size: 24; color: parent.enabled ? MireltoTheme.onSurface : MireltoTheme.onSurfaceVariant }
                            Accessible.name: "Togli la data"
                            ToolTip.visible: hovered || visualFocus
                            ToolTip.text: "Togli la data"
                            Keys.onReturnPressed: clicked()
                            Keys.onEnterPressed: clicked()
                            onClicked: vm.clearExamDate()
                            FocusRing { shown: parent.visualFocus; anchors.margins: 2; baseRadius: parent.width / 2 - 5 }
                        }
                    }
                }

                PaperCard {
                    width: parent.width
                    title: "Dimensione dei caratteri giapponesi"
                    SettingsSegmented {
                        width: parent.width
                        keyPrefix: "settings.fontScale"
                        selected: vm.fontScale
                        options: [
                            { value: 1.0, label: "Normale" },
                            { value: 1.15, label: "Grande" },
                            { value: 1.3, label: "Molto grande" }
                        ]
                        onChosen: value => vm.chooseFontScale(value)
                    }
                }

                PaperCard {
                    width: parent.width
                    title: "Accessibilità"
                    RowLayout {
                        width: parent.width
                        spacing: 12
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 2
                            Label {
                                Layout.fillWidth: true
                                text: "Riduci animazioni"
                                font.pixelSize: 16
                                color: MireltoTheme.onSurface
                            }
                            Label {
                                Layout.fillWidth: true
                                wrapMode: Text.WordWrap
                                text: "Meno movimento nell'interfaccia, oltre all'impostazione del sistema."
                                font.pixelSize: 14
                                color: MireltoTheme.onSurfaceVariant
                            }
                            TapHandler { onTapped: reduceSwitch.clicked() }
                        }
                        Switch {
                            id: reduceSwitch
                            objectName: "settings.reduceAnimations"
                            // The switch shows the stored value only: a click asks for the other one.
                            checkable: false
                            checked: vm.reduceAnimations
                            Accessible.name: "Riduci animazioni"
                            Keys.onReturnPressed: clicked()
                            Keys.onEnterPressed: clicked()
                            onClicked: vm.chooseReduceAnimations(!vm.reduceAnimations)
                        }
                    }
                }

                SettingsDataCard {
                    width: parent.width
                    vm: vm
                }

                Item {
                    objectName: "settings.updateSlot"
                    width: parent.width
                    height: updates.implicitHeight
                    UpdateSettingsSection {
                        id: updates
                        width: parent.width
                    }
                }

                PaperCard {
                    width: parent.width
                    title: "Informazioni"
                    SettingsLinkTile {
                        objectName: "settings.credits"
                        text: "Crediti e licenze"
                        leading: "star"
                        onClicked: vm.openCredits()
                    }
                    Rectangle { width: parent.width; height: 1; color: MireltoTheme.outlineVariant }
                    SettingsLinkTile {
                        objectName: "settings.about"
                        text: "Informazioni sull'app"
                        leading: "info"
                        onClicked: vm.openAbout()
                    }
                    Rectangle { width: parent.width; height: 1; color: MireltoTheme.outlineVariant }
                    SettingsLinkTile {
                        objectName: "settings.privacy"
                        text: "Informativa sulla privacy"
                        leading: "privacy_tip"
                        trailing: "open_in_new"
                        onClicked: vm.openPrivacy()
                    }
                }
            }
        }
    }

    DatePickerDialog {
        id: examPicker
        keyPrefix: "settings.examPicker"
        helpText: "Data dell'esame (facoltativa)"
        minimumDate: vm.pickerFirst
        maximumDate: vm.pickerLast
        initialDate: vm.pickerInitial
        onAccepted: date => vm.chooseExamDate(date)
    }

    SettingsDialogs {
        id: dialogs
        vm: vm
    }
}

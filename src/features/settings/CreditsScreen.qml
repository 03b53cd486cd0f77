pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Mirelto

// The credits: the data and fonts the content comes from, and the licences of the software.
Page {
    id: page
    property var pageSpec: ({})
    objectName: "credits"
    background: Rectangle { color: MireltoTheme.background }

    header: ScreenHeader {
        title: "Crediti e licenze"
        backKey: "credits.back"
        backLabel: "Torna indietro"
        onBack: vm.back()
    }

    AboutVM { id: vm }

    FocusReveal { flickable: scroller }

    Flickable {
        id: scroller
        anchors.fill: parent
        contentHeight: body.implicitHeight + 48
        clip: true
        ScrollBar.vertical: ScrollBar {}

        PageBody {
            id: body
            x: 16
            y: 8
            width: scroller.width - 32
            maxWidth: 720

            Column {
                width: parent.width
                spacing: 16

                Label {
                    width: parent.width
                    wrapMode: Text.WordWrap
                    text: "Mirelto usa dati e font liberi. Ogni fonte mantiene la propria licenza."
                    font.pixelSize: 16
                    color: MireltoTheme.onSurface
                }
                Repeater {
                    model: vm.credits
                    delegate: PaperCard {
                        id: section
                        required property var modelData
                        required property int index
                        objectName: "credits.section." + index
                        width: parent.width
                        title: modelData.title
                        TextEdit {
                            width: parent.width
                            readOnly: true
                            selectByMouse: true
                            selectByKeyboard: true
                            activeFocusOnTab: true
                            wrapMode: Text.Wrap
                            textFormat: Text.PlainText
                            text: section.modelData.body
                            Accessible.name: section.modelData.title
                            // A bare text item takes no font from the window: name the app's own.
                            font.family: MireltoTheme.uiFamily
                            font.pixelSize: 14
                            color: MireltoTheme.onSurfaceVariant
                            selectionColor: MireltoTheme.primaryContainer
                            selectedTextColor: MireltoTheme.onPrimaryContainer
                            // Tab stops here so the text can be selected by keyboard: show it.
                            FocusRing { shown: parent.activeFocus; baseRadius: 4 }
                        }
                    }
                }
                PaperCard {
                    width: parent.width
                    Column {
                        width: parent.width
                        spacing: 8
                        Label {
                            width: parent.width
                            wrapMode: Text.WordWrap
                            text: vm.legalese
                            font.pixelSize: 14
                            color: MireltoTheme.onSurface
                        }
                        Label {
                            width: parent.width
                            wrapMode: Text.WordWrap
                            text: "Non sono stati usati dati di servizi commerciali per lo studio dei kanji né raccolte da essi derivate."
                            font.pixelSize: 14
                            color: MireltoTheme.onSurfaceVariant
                        }
                    }
                }
                PaperCard {
                    width: parent.width
                    Column {
                        width: parent.width
                        spacing: 12
                        Label {
                            width: parent.width
                            wrapMode: Text.WordWrap
                            text: "Licenze dei pacchetti software"
                            font.pixelSize: 16
                            font.weight: Font.Medium
                            color: MireltoTheme.onSurface
                        }
                        Label {
                            width: parent.width
                            wrapMode: Text.WordWrap
                            text: "Le licenze di Qt, il toolkit dell'interfaccia scritto in C++, e le librerie usate dall'app."
                            font.pixelSize: 14
                            color: MireltoTheme.onSurfaceVariant
                        }
                        FilledButton {
                            objectName: "credits.packageLicenses"
                            text: "Licenze dei pacchetti software"
                            iconName: "article"
                            Keys.onReturnPressed: clicked()
                            Keys.onEnterPressed: clicked()
                            onClicked: licences.open()
                        }
                    }
                }
            }
        }
    }

    LicencePage {
        id: licences
        vm: vm
    }
}

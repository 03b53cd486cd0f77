import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Mirelto

// The about page: the name, the version, what the program does and its web links.
Page {
    id: page
    property var pageSpec: ({})
    objectName: "about"
    background: Rectangle { color: MireltoTheme.background }

    header: ScreenHeader {
        title: "Informazioni"
        backKey: "about.back"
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
            maxWidth: 680

            Column {
                width: parent.width
                spacing: 16

                Label {
                    objectName: "about.kanji"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: "ミレルト"
                    font.family: MireltoTheme.kanjiFamily
                    font.pixelSize: Math.round(72 * MireltoDisplaySettings.japaneseFontScale)
                    color: MireltoTheme.onSurface
                }
                Label {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: "Mirelto"
                    font.pixelSize: 28
                    color: MireltoTheme.onSurface
                }
                Label {
                    objectName: "about.version"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: vm.versionLine
                    textFormat: Text.PlainText
                    font.pixelSize: 14
                    color: MireltoTheme.onSurfaceVariant
                }
                PaperCard {
                    width: parent.width
                    title: "Informazioni"
                    Label {
                        width: parent.width
                        wrapMode: Text.WordWrap
                        text: "Mirelto accompagna nello studio dei kanji del JLPT, da N5 a N1, un po' ogni giorno. Il ripasso dilazionato si adatta ai tuoi ritmi e i dati restano sul dispositivo."
                        font.pixelSize: 16
                        color: MireltoTheme.onSurface
                    }
                }
                PaperCard {
                    width: parent.width
                    title: "Dati di studio"
                    Label {
                        width: parent.width
                        wrapMode: Text.WordWrap
                        text: "I progressi restano sul dispositivo. Puoi esportarli e importarli dalle impostazioni."
                        font.pixelSize: 14
                        color: MireltoTheme.onSurface
                    }
                }
                PaperCard {
                    width: parent.width
                    title: "Livelli JLPT"
                    Label {
                        width: parent.width
                        wrapMode: Text.WordWrap
                        text: "Gli elenchi JLPT usati dall'app non sono ufficiali: dal 2010 il JLPT non pubblica elenchi. I livelli indicati sono una guida, non una garanzia."
                        font.pixelSize: 14
                        color: MireltoTheme.onSurfaceVariant
                    }
                }
                PaperCard {
                    width: parent.width
                    title: "Sul web"
                    SettingsLinkTile {
                        objectName: "about.privacy"
                        text: "Informativa sulla privacy"
                        leading: "privacy_tip"
                        trailing: "open_in_new"
                        onClicked: vm.openPrivacy()
                    }
                    Rectangle { width: parent.width; height: 1; color: MireltoTheme.outlineVariant }
                    SettingsLinkTile {
                        objectName: "about.website"
                        text: "Sito di Mirelto"
                        subtitle: vm.siteSubtitle
                        leading: "home"
                        trailing: "open_in_new"
                        onClicked: vm.openWebsite()
                    }
                }
            }
        }
    }
}

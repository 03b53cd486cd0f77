pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Mirelto

// The install hint of a web build in Safari on iOS: nothing unless its rule holds (never on the
// desktop); "Ho capito" hides it for the rest of the run.
Item {
    id: root
    implicitHeight: vm.shown && cards.count > 0 ? (cards.itemAt(0) as PaperCard).implicitHeight + 20 : 0
    visible: vm.shown

    SafariInstallHintVM { id: vm }

    // The card exists only while shown: a hidden one would still lay out and draw its
    // texts with the page's first frame.
    Repeater {
        id: cards
        model: vm.shown ? 1 : 0
        delegate: PaperCard {
            id: card
            objectName: "today.safariHint"
            width: root.width
            Item {
                width: parent.width
                height: texts.implicitHeight
                Icon {
                    id: icon
                    name: "install_mobile"
                    size: 22
                    color: MireltoTheme.primary
                }
                Column {
                    id: texts
                    x: icon.width + 12
                    width: parent.width - x
                    spacing: 6
                    Label {
                        width: parent.width
                        wrapMode: Text.WordWrap
                        text: "Aggiungi Mirelto alla schermata Home"
                        font.pixelSize: 16
                        font.weight: Font.Medium
                        color: MireltoTheme.onSurface
                    }
                    Label {
                        width: parent.width
                        wrapMode: Text.WordWrap
                        text: "Safari può cancellare i dati dei siti che non sono installati. Tocca Condividi, poi «Aggiungi alla schermata Home» per tenere al sicuro i progressi."
                        font.pixelSize: 14
                        color: MireltoTheme.onSurfaceVariant
                    }
                    Button {
                        font.capitalization: Font.MixedCase
                        objectName: "today.safariHint.dismiss"
                        flat: true
                        text: "Ho capito"
                        Keys.onReturnPressed: clicked()
                        Keys.onEnterPressed: clicked()
                        onClicked: vm.dismiss()
                    }
                }
            }
        }
    }
}

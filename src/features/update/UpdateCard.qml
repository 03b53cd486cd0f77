pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Mirelto

// The update card: a newer release, its first note line and what can be done about it. On the
// Today screen (placement "today") it shows only an offered release and may offer "Ignora"; in
// the settings section (placement "settings") it keeps an ignored release in sight, without
// "Ignora". With no release it takes no space at all. Every text of the manifest is shown as
// plain text: release notes must never turn into markup or fetch anything.
Item {
    id: root
    property string placement: "today"
    // Kept for callers that set the two options one by one.
    property bool offerIgnore: placement === "today"
    property bool fallbackToLast: placement === "settings"
    readonly property bool shown: vm.shown

    implicitHeight: vm.shown ? card.implicitHeight + 20 : 0
    visible: vm.shown

    UpdateCardVM {
        id: vm
        placement: root.fallbackToLast ? "settings" : "today"
    }

    Rectangle {
        id: card
        objectName: "update-card"
        width: root.width
        implicitHeight: contents.count > 0 ? (contents.itemAt(0) as Column).implicitHeight + 32 : 32
        radius: 16
        color: MireltoTheme.primaryContainer
        border.width: 1
        border.color: Qt.darker(MireltoTheme.primaryContainer, MireltoTheme.dark ? 0.8 : 1.08)

        // The texts exist only while the card is shown: hidden ones would still be laid out
        // and drawn with the page's first frame.
        Repeater {
            id: contents
            model: vm.shown ? 1 : 0
            delegate: Column {
                id: content
                x: 16
                y: 16
                width: card.width - 32
                spacing: 0

                Row {
                    width: parent.width
                    spacing: 10
                    Icon {
                        id: icon
                        name: "refresh"
                        size: 22
                        color: MireltoTheme.onPrimaryContainer
                    }
                    Label {
                        objectName: "update.title"
                        width: parent.width - icon.width - 10
                        anchors.verticalCenter: icon.verticalCenter
                        text: vm.title
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font.pixelSize: 20
                        font.weight: Font.DemiBold
                        color: MireltoTheme.onPrimaryContainer
                    }
                }
                Item { width: 1; height: 8; visible: vm.noteLine !== "" }
                Label {
                    objectName: "update.noteLine"
                    visible: vm.noteLine !== ""
                    width: parent.width
                    text: vm.noteLine
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: 14
                    color: MireltoTheme.onPrimaryContainer
                }
                Item { width: 1; height: 12 }
                Flow {
                    width: parent.width
                    spacing: 8
                    FilledButton {
                        id: download
                        objectName: "update.download"
                        text: "Scarica"
                        iconName: "download"
                        Accessible.name: "Scarica"
                        onClicked: vm.download()
                        Keys.onReturnPressed: vm.download()
                        Keys.onEnterPressed: vm.download()
                        UpdateFocusRing { target: download }
                    }
                    Button {
                        id: ignore
                        objectName: "update.ignore"
                        visible: root.offerIgnore && vm.showIgnore
                        flat: true
                        text: "Ignora"
                        font.capitalization: Font.MixedCase
                        Material.foreground: MireltoTheme.onPrimaryContainer
                        onClicked: vm.ignore()
                        Keys.onReturnPressed: vm.ignore()
                        Keys.onEnterPressed: vm.ignore()
                        UpdateFocusRing { target: ignore }
                    }
                }
                Item { width: 1; height: 8; visible: vm.showAppImageHint }
                Label {
                    objectName: "update.appImageHint"
                    visible: vm.showAppImageHint
                    width: parent.width
                    wrapMode: Text.Wrap
                    text: "Se usi Gear Lever, puoi aggiornare anche da lì."
                    font.pixelSize: 12
                    color: MireltoTheme.onPrimaryContainer
                }
            }
        }
    }
}

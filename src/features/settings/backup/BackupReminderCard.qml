pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Mirelto

// The backup reminder: nothing unless a reminder is due; its action leads to the data card of
// the settings, its close button hides it for the rest of the run.
Item {
    id: root
    implicitHeight: vm.shown && cards.count > 0 ? (cards.itemAt(0) as PaperCard).implicitHeight + 20 : 0
    visible: vm.shown

    BackupReminderVM { id: vm }

    // The card exists only while shown: a hidden one would still lay out and draw its
    // texts with the page's first frame.
    Repeater {
        id: cards
        model: vm.shown ? 1 : 0
        delegate: PaperCard {
            id: card
            objectName: "today.backupReminder"
            width: root.width
            Item {
                width: parent.width
                height: Math.max(texts.implicitHeight, close.height)
                Icon {
                    id: icon
                    name: "backup"
                    size: 22
                    color: MireltoTheme.primary
                }
                Column {
                    id: texts
                    x: icon.width + 12
                    width: parent.width - x - close.width - 8
                    spacing: 6
                    Label {
                        width: parent.width
                        wrapMode: Text.WordWrap
                        text: "Un salvataggio dei progressi?"
                        font.pixelSize: 16
                        font.weight: Font.Medium
                        color: MireltoTheme.onSurface
                    }
                    Label {
                        width: parent.width
                        wrapMode: Text.WordWrap
                        text: "Sono passati più di quattordici giorni dall'ultima esportazione. Un file di backup tiene al sicuro il tuo studio."
                        font.pixelSize: 14
                        color: MireltoTheme.onSurfaceVariant
                    }
                    Button {
                        font.capitalization: Font.MixedCase
                        objectName: "today.backupReminder.action"
                        flat: true
                        text: "Vai ai dati"
                        Keys.onReturnPressed: clicked()
                        Keys.onEnterPressed: clicked()
                        onClicked: vm.openData()
                    }
                }
                ToolButton {
                    id: close
                    objectName: "today.backupReminder.close"
                    anchors.right: parent.right
                    contentItem: Icon { name: "close"; size: 24; color: parent.enabled ? MireltoTheme.onSurface : MireltoTheme.onSurfaceVariant }
                    Accessible.name: "Chiudi il promemoria"
                    ToolTip.visible: hovered || visualFocus
                    Keys.onReturnPressed: clicked()
                    Keys.onEnterPressed: clicked()
                    ToolTip.text: "Chiudi il promemoria"
                    FocusRing { shown: parent.visualFocus; anchors.margins: 2; baseRadius: parent.width / 2 - 5 }
                    onClicked: vm.dismiss()
                }
            }
        }
    }
}

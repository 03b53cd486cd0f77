import QtQuick
import QtQuick.Controls
import Mirelto

// A kanji tile of the test (with "Lo so" / "Non lo so" under the kanji) or of the grid (the
// kanji alone). Space or a click toggles it.
AbstractButton {
    id: root
    property string literal: ""
    property bool known: false
    property bool showState: true
    Accessible.role: Accessible.Button
    Accessible.name: AppLocalizations.semKanji(literal)
    Accessible.checkable: true
    Accessible.checked: known

    background: Rectangle {
        radius: root.showState ? 14 : 10
        color: root.known ? MireltoTheme.primaryContainer : MireltoTheme.surface
        border.width: root.visualFocus ? 3 : (root.known && root.showState ? 2 : 1)
        border.color: root.known || root.visualFocus ? MireltoTheme.primary : MireltoTheme.outline
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: MireltoTheme.onSurface
            opacity: root.pressed ? 0.10 : (root.hovered ? 0.05 : 0)
        }
    }

    contentItem: Item {
        Column {
            anchors.centerIn: parent
            spacing: 2
            Label {
                anchors.horizontalCenter: parent.horizontalCenter
                text: root.literal
                textFormat: Text.PlainText
                font.family: MireltoTheme.kanjiFamily
                font.pixelSize: MireltoDisplaySettings.kanjiSize(30)
                color: root.known ? MireltoTheme.onPrimaryContainer : MireltoTheme.onSurface
            }
            Label {
                anchors.horizontalCenter: parent.horizontalCenter
                visible: root.showState
                text: root.known ? "Lo so" : "Non lo so"
                font.pixelSize: 13
                font.weight: root.known ? Font.DemiBold : Font.Normal
                color: root.known ? MireltoTheme.onPrimaryContainer : MireltoTheme.onSurfaceVariant
            }
        }
    }
}

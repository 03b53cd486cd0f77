import QtQuick
import QtQuick.Controls
import Mirelto

// Shown in place of a game that cannot start yet: its icon, a title, why, and the way back.
Flickable {
    id: root
    property string viewKey: ""
    property Component icon: null
    property string title: ""
    property string message: ""
    property string backLabel: "Torna a Oggi"
    property string backKey: ""
    signal back()

    function focusBack() { backButton.forceActiveFocus(Qt.TabFocusReason) }

    objectName: viewKey
    contentHeight: column.implicitHeight + 48
    clip: true
    boundsBehavior: Flickable.StopAtBounds

    Column {
        id: column
        width: Math.min(root.width - 48, 712)
        x: (root.width - width) / 2
        y: 32
        spacing: 0
        Loader {
            anchors.horizontalCenter: parent.horizontalCenter
            sourceComponent: root.icon
        }
        Item { width: 1; height: 16 }
        Label {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: root.title
            font.pixelSize: 24
            color: MireltoTheme.onSurface
        }
        Item { width: 1; height: 8 }
        Label {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: root.message
            font.pixelSize: 15
            lineHeight: 1.2
            color: MireltoTheme.onSurfaceVariant
        }
        Item { width: 1; height: 24 }
        FilledButton {
            id: backButton
            objectName: root.backKey
            anchors.horizontalCenter: parent.horizontalCenter
            text: root.backLabel
            iconName: "arrow_back"
            Keys.onReturnPressed: clicked()
            Keys.onEnterPressed: clicked()
            onClicked: root.back()
        }
    }
}

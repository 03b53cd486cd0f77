import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Mirelto

// The app bar of a screen: the page background, no elevation, a back button and the title.
ToolBar {
    id: bar
    property string title: ""
    property string backKey: ""
    property string backLabel: "Indietro"
    property bool showBack: true
    signal back()

    background: Rectangle { color: MireltoTheme.background }
    implicitHeight: 56

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 4
        anchors.rightMargin: 16
        spacing: 4
        ToolButton {
            objectName: bar.backKey
            Keys.onReturnPressed: clicked()
            Keys.onEnterPressed: clicked()
            visible: bar.showBack
            contentItem: Icon { name: "arrow_back"; size: 24; color: parent.enabled ? MireltoTheme.onSurface : MireltoTheme.onSurfaceVariant }
            Accessible.name: bar.backLabel
            ToolTip.visible: hovered
            ToolTip.text: bar.backLabel
            FocusRing { shown: parent.visualFocus; anchors.margins: 2; baseRadius: parent.width / 2 - 5 }
            onClicked: bar.back()
        }
        Label {
            Layout.fillWidth: true
            Layout.leftMargin: bar.showBack ? 4 : 12
            text: bar.title
            elide: Text.ElideRight
            font.pixelSize: 22
            font.weight: Font.DemiBold
            color: MireltoTheme.onSurface
        }
    }
}

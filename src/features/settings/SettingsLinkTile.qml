import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Mirelto

// A list tile: a leading symbol, a title (and an optional subtitle), a trailing symbol.
ItemDelegate {
    id: tile
    property string leading: ""
    property string trailing: "›"
    property string subtitle: ""
    width: parent ? parent.width : implicitWidth
    padding: 12
    focusPolicy: Qt.StrongFocus
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()
    Accessible.name: text

    contentItem: RowLayout {
        spacing: 16
        Label {
            text: tile.leading
            font.pixelSize: 20
            color: MireltoTheme.onSurfaceVariant
            Layout.preferredWidth: 24
            horizontalAlignment: Text.AlignHCenter
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Label {
                Layout.fillWidth: true
                text: tile.text
                wrapMode: Text.WordWrap
                font.pixelSize: 16
                color: MireltoTheme.onSurface
            }
            Label {
                Layout.fillWidth: true
                visible: tile.subtitle !== ""
                text: tile.subtitle
                textFormat: Text.PlainText
                wrapMode: Text.WrapAnywhere
                font.pixelSize: 14
                color: MireltoTheme.onSurfaceVariant
            }
        }
        Label {
            text: tile.trailing
            font.pixelSize: 18
            color: MireltoTheme.onSurfaceVariant
        }
    }
    background: Rectangle {
        color: tile.down ? Qt.rgba(0, 0, 0, 0.08) : (tile.hovered ? Qt.rgba(0, 0, 0, 0.04) : "transparent")
        radius: 8
        border.width: tile.visualFocus ? 2 : 0
        border.color: MireltoTheme.primary
    }
}

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Mirelto

// A list tile: a leading icon, a title (and an optional subtitle), a trailing icon (icon font names).
ItemDelegate {
    id: tile
    property string leading: ""
    property string trailing: "chevron_right"
    property string subtitle: ""
    width: parent ? parent.width : implicitWidth
    padding: 12
    focusPolicy: Qt.StrongFocus
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()
    Accessible.name: text

    contentItem: RowLayout {
        spacing: 16
        Icon {
            name: tile.leading
            size: 22
            color: MireltoTheme.onSurfaceVariant
            Layout.preferredWidth: 24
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
        Icon {
            name: tile.trailing
            size: 20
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

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Mirelto

// One count of a backup or of the data to erase: the label, then the number.
RowLayout {
    property string label: ""
    property var count: 0
    spacing: 12
    Label {
        Layout.fillWidth: true
        text: parent.label
        wrapMode: Text.WordWrap
        font.pixelSize: 14
        color: MireltoTheme.onSurface
    }
    Label {
        text: String(parent.count)
        font.pixelSize: 14
        font.weight: 600
        color: MireltoTheme.onSurface
    }
}

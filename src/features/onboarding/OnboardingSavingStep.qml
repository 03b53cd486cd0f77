import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Mirelto

// While the placement is saved.
Item {
    id: saving
    Label {
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 520)
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        text: "Sto preparando il tuo ripasso…"
        font.pixelSize: 18
        color: MireltoTheme.onSurface
    }
}

import QtQuick
import QtQuick.Controls
import Mirelto

// "EN": the meanings shown are the English ones.
Rectangle {
    radius: 6
    color: MireltoTheme.surfaceContainerHighest
    implicitWidth: label.implicitWidth + 12
    implicitHeight: label.implicitHeight + 4
    Label {
        id: label
        anchors.centerIn: parent
        text: "EN"
        font.pixelSize: 11
        font.weight: Font.Medium
        color: MireltoTheme.onSurfaceVariant
    }
}

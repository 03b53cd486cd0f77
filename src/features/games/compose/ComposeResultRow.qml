import QtQuick
import QtQuick.Controls
import Mirelto

// One line of the compose result: the label at the start, the number at the end.
Item {
    id: row
    property string label: ""
    property int value: 0
    implicitHeight: Math.max(name.implicitHeight, number.implicitHeight)
    Label {
        id: name
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        text: row.label
        font.pixelSize: 15
        color: MireltoTheme.onSurface
    }
    Label {
        id: number
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        text: row.value
        font.pixelSize: 18
        font.weight: Font.Medium
        color: MireltoTheme.primary
    }
}

import QtQuick
import QtQuick.Controls
import Mirelto

// A button's content: an optional leading icon (by the icon font's name) and the label, centred.
Item {
    id: root
    property string iconName: ""
    property string text: ""
    property font font: Qt.font({ family: MireltoTheme.uiFamily, pixelSize: 14 })
    property color color: MireltoTheme.onSurface
    property real iconSize: 18
    implicitWidth: content.implicitWidth
    implicitHeight: content.implicitHeight

    Row {
        id: content
        anchors.centerIn: parent
        spacing: 8
        Icon {
            visible: root.iconName !== ""
            anchors.verticalCenter: parent.verticalCenter
            name: root.iconName
            size: root.iconSize
            color: root.color
        }
        Label {
            anchors.verticalCenter: parent.verticalCenter
            text: root.text
            font: root.font
            color: root.color
        }
    }
}

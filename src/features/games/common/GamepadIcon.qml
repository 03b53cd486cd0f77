import QtQuick
import Mirelto

// An outlined game controller: the body, a cross on the left and two buttons on the right.
Item {
    id: root
    property real size: 48
    property color color: MireltoTheme.onSurfaceVariant
    implicitWidth: size
    implicitHeight: size
    Rectangle {
        anchors.centerIn: parent
        width: root.size * 0.92
        height: root.size * 0.56
        radius: height / 2
        color: "transparent"
        border.width: Math.max(2, root.size / 16)
        border.color: root.color
        Rectangle {
            x: parent.width * 0.2; y: parent.height / 2 - height / 2
            width: parent.width * 0.2; height: Math.max(2, root.size / 16); radius: 1; color: root.color
        }
        Rectangle {
            x: parent.width * 0.3 - width / 2; y: parent.height * 0.3
            width: Math.max(2, root.size / 16); height: parent.height * 0.4; radius: 1; color: root.color
        }
        Rectangle {
            x: parent.width * 0.62; y: parent.height * 0.46
            width: root.size * 0.09; height: width; radius: width / 2; color: root.color
        }
        Rectangle {
            x: parent.width * 0.74; y: parent.height * 0.3
            width: root.size * 0.09; height: width; radius: width / 2; color: root.color
        }
    }
}

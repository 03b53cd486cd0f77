import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

ApplicationWindow {
    id: window
    objectName: "app.window"
    width: 1100
    height: 760
    visible: true
    title: "Mirelto"
    Material.theme: Material.System

    Label {
        anchors.centerIn: parent
        text: "Mirelto"
        font.pixelSize: 32
    }
}

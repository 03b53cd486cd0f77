import QtQuick
import QtQuick.Controls
import Mirelto

// The floating snack bar of the window (App.snackBar shows it for 4 seconds).
Rectangle {
    id: bar
    objectName: "app.snackBar"
    visible: App.snackBar.visible
    color: MireltoTheme.inverseSurface
    radius: 8
    width: Math.min(label.implicitWidth + 32, 560)
    height: label.implicitHeight + 28
    z: 100
    Label {
        id: label
        objectName: "app.snackBar.text"
        anchors.centerIn: parent
        width: Math.min(implicitWidth, 528)
        wrapMode: Text.WordWrap
        text: App.snackBar.text
        color: MireltoTheme.onInverseSurface
    }
}

import QtQuick
import QtQuick.Controls

// An indeterminate progress indicator in the centre.
Item {
    implicitWidth: 48
    implicitHeight: 48
    BusyIndicator {
        objectName: "loadingView"
        anchors.centerIn: parent
        running: visible
        Accessible.name: "Caricamento…"
    }
}

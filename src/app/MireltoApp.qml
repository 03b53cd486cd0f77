import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Mirelto

ApplicationWindow {
    id: window
    objectName: "app.window"
    width: 1100
    height: 760
    minimumWidth: 360
    minimumHeight: 480
    visible: true
    title: AppLocalizations.title
    locale: Qt.locale("it_IT")

    Material.theme: MireltoTheme.dark ? Material.Dark : Material.Light
    Material.primary: MireltoTheme.primary
    Material.accent: MireltoTheme.primary
    Material.background: MireltoTheme.background
    Material.foreground: MireltoTheme.onSurface
    font.family: MireltoTheme.uiFamily
    color: MireltoTheme.background

    property bool firstFrameSeen: false
    onFrameSwapped: {
        if (!firstFrameSeen) {
            firstFrameSeen = true
            App.firstFrameShown()
        }
    }

    RouterOutlet {
        anchors.fill: parent
    }

    SnackBarHost {
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 24
    }
}

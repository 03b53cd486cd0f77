import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Mirelto

// The first route: splash while the settings (and both databases) load, the error view when
// they fail, then one navigation to the day or the onboarding.
Page {
    id: page
    property var pageSpec: ({})
    objectName: "bootstrap"
    background: Rectangle { color: MireltoTheme.background }

    BootstrapVM { id: vm }

    Column {
        objectName: "bootstrap.splash"
        anchors.centerIn: parent
        visible: !vm.failed
        spacing: 0
        Label {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "ミレルト"
            font.family: MireltoTheme.kanjiFamily
            font.pixelSize: MireltoDisplaySettings.kanjiSize(96)
            lineHeight: 1.05
            color: MireltoTheme.onSurface
        }
        Item { width: 1; height: 12 }
        Label {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Mirelto"
            font.pixelSize: 22
            font.weight: Font.DemiBold
            font.letterSpacing: 2.0
            color: MireltoTheme.onSurface
        }
        Item { width: 1; height: 32 }
        Item {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 32
            height: 32
            // It turns while the page is the active one; a page on its way out shows none.
            BusyIndicator {
                anchors.fill: parent
                running: visible
                visible: page.StackView.status === StackView.Active
            }
        }
    }

    ErrorView {
        objectName: "bootstrap.error"
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 520)
        visible: vm.failed
        keyPrefix: "bootstrap"
        message: "Non è stato possibile caricare i progressi."
        errorText: vm.errorText
        onRetry: vm.retry()
    }
}

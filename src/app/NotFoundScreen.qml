import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Mirelto

// A location that matches no route.
Page {
    id: page
    property var pageSpec: ({})
    objectName: "notFound"
    background: Rectangle { color: MireltoTheme.background }

    ColumnLayout {
        anchors.centerIn: parent
        spacing: 12
        Label {
            Layout.alignment: Qt.AlignHCenter
            text: "Pagina non trovata"
            font.pixelSize: 22
            font.weight: Font.DemiBold
        }
        Label {
            objectName: "notFound.location"
            Layout.alignment: Qt.AlignHCenter
            text: page.pageSpec.params ? page.pageSpec.params.location : ""
            textFormat: Text.PlainText
            color: MireltoTheme.onSurfaceVariant
        }
        FilledButton {
            objectName: "notFound.home"
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 8
            text: "Torna all'inizio"
            onClicked: App.router.go("/")
        }
    }
}

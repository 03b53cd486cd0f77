import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Mirelto

// Stands in for a screen that has not been built yet: its title, a back action and a note.
Page {
    id: page
    property var pageSpec: ({})
    objectName: "placeholder." + (pageSpec.routeId || "")
    background: Rectangle { color: MireltoTheme.background }

    header: ScreenHeader {
        title: page.pageSpec.title || ""
        backKey: "placeholder.back"
        onBack: App.router.back(page.pageSpec.fallback || "/today")
    }

    Label {
        objectName: "placeholder.text"
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 480)
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        text: "Questa sezione arriverà presto."
        color: MireltoTheme.onSurfaceVariant
        font.pixelSize: 16
    }
}

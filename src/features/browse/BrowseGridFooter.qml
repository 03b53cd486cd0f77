import QtQuick
import QtQuick.Controls
import Mirelto

// The row after the last tile of the browser's grid: a spinner while a further page loads, or
// the failure with its retry. It reaches its grid through the view's attached property.
Item {
    id: footer
    readonly property BrowseGrid grid: GridView.view as BrowseGrid
    readonly property bool loadingMore: footer.grid !== null && footer.grid.vm.loadingMore
    readonly property bool loadMoreFailed: footer.grid !== null && footer.grid.vm.loadMoreFailed

    width: footer.grid ? footer.grid.width : 0
    height: footer.loadingMore || footer.loadMoreFailed ? footerColumn.implicitHeight + 24 : 0
    visible: height > 0

    Column {
        id: footerColumn
        anchors.centerIn: parent
        spacing: 8
        BusyIndicator {
            anchors.horizontalCenter: parent.horizontalCenter
            visible: footer.loadingMore
            running: visible
            width: 28
            height: 28
        }
        Label {
            anchors.horizontalCenter: parent.horizontalCenter
            visible: footer.loadMoreFailed
            text: "Non è stato possibile caricare altri kanji."
            color: MireltoTheme.onSurfaceVariant
        }
        DailyOutlinedButton {
            objectName: "browse.loadMoreRetry"
            Keys.onReturnPressed: clicked()
            Keys.onEnterPressed: clicked()
            anchors.horizontalCenter: parent.horizontalCenter
            visible: footer.loadMoreFailed
            text: "Riprova"
            onClicked: footer.grid.vm.loadMore()
        }
    }
}

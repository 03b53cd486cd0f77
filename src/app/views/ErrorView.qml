import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Mirelto

// A failure in place of a screen's data: icon, message, the error's text and "Riprova".
Item {
    id: root
    property string message: ""
    property string errorText: ""
    property string keyPrefix: "errorView"
    signal retry()
    implicitWidth: column.implicitWidth
    implicitHeight: column.implicitHeight

    ColumnLayout {
        id: column
        width: root.width
        spacing: 0
        Icon {
            Layout.alignment: Qt.AlignHCenter
            name: "error_outline"
            size: 40
            color: MireltoTheme.onSurfaceVariant
        }
        Item { Layout.preferredHeight: 16; width: 1 }
        Label {
            objectName: root.keyPrefix + ".message"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: root.message
            font.pixelSize: 16
            color: MireltoTheme.onSurface
        }
        Item { Layout.preferredHeight: 8; width: 1 }
        Label {
            objectName: root.keyPrefix + ".errorText"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: root.errorText
            textFormat: Text.PlainText
            font.pixelSize: 12
            color: MireltoTheme.onSurfaceVariant
        }
        Item { Layout.preferredHeight: 16; width: 1 }
        FilledButton {
            objectName: root.keyPrefix + ".retry"
            Keys.onReturnPressed: clicked()
            Keys.onEnterPressed: clicked()
            Layout.alignment: Qt.AlignHCenter
            text: "Riprova"
            onClicked: root.retry()
        }
    }
}

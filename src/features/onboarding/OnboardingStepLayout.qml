import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Mirelto

// The frame of an onboarding step: a column at most 760 pixels wide, centred at the top; a header
// with the back arrow (or an empty 48-pixel space), the title and an optional muted subtitle;
// the body fills the rest.
Item {
    id: root
    property string title: ""
    property string subtitle: ""
    property bool showBack: true
    property bool backEnabled: true
    default property alias body: bodyArea.data
    signal back()

    Item {
        id: column
        width: Math.min(root.width - 32, 760)
        height: root.height
        anchors.horizontalCenter: parent.horizontalCenter

        RowLayout {
            id: header
            width: parent.width
            y: 8
            spacing: 8
            Item {
                Layout.preferredWidth: 48
                Layout.preferredHeight: 48
                Layout.alignment: Qt.AlignTop
                ToolButton {
                    objectName: "onboarding.back"
                    anchors.fill: parent
                    visible: root.showBack
                    enabled: root.backEnabled
                    contentItem: Icon { name: "arrow_back"; size: 24; color: parent.enabled ? MireltoTheme.onSurface : MireltoTheme.onSurfaceVariant }
                    Accessible.name: "Indietro"
                    ToolTip.visible: hovered
                    ToolTip.text: "Indietro"
                    FocusRing { shown: parent.visualFocus; anchors.margins: 2; baseRadius: parent.width / 2 - 5 }
                    onClicked: root.back()
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignVCenter
                spacing: 2
                Label {
                    Layout.fillWidth: true
                    text: root.title
                    wrapMode: Text.WordWrap
                    font.pixelSize: 22
                    font.weight: Font.DemiBold
                    color: MireltoTheme.onSurface
                    Accessible.role: Accessible.Heading
                }
                Label {
                    Layout.fillWidth: true
                    visible: root.subtitle !== ""
                    text: root.subtitle
                    font.pixelSize: 14
                    color: MireltoTheme.onSurfaceVariant
                }
            }
        }

        Item {
            id: bodyArea
            anchors.top: header.bottom
            anchors.topMargin: 12
            anchors.bottom: parent.bottom
            width: parent.width
        }
    }
}

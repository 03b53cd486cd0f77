pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Mirelto

// The licence page: the program's name and version, the content's legal note, then every bundled
// part with its licence. It covers the window above the credits and closes with its own back
// button (or Esc), returning to them.
Popup {
    id: root
    required property AboutVM vm
    parent: Overlay.overlay
    x: 0
    y: 0
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    padding: 0
    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape
    onOpened: back.forceActiveFocus()

    background: Rectangle { color: MireltoTheme.background }

    // The body is a content child rather than the contentItem: a contentItem is built deferred,
    // and the back button inside it is reached by id on opening.
    Item {
        objectName: "licences"
        anchors.fill: parent
        ToolBar {
            id: bar
            width: parent.width
            implicitHeight: 56
            background: Rectangle { color: MireltoTheme.background }
            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: 4
                anchors.rightMargin: 16
                ToolButton {
                    id: back
                    objectName: "licences.back"
                    contentItem: Icon { name: "arrow_back"; size: 24; color: parent.enabled ? MireltoTheme.onSurface : MireltoTheme.onSurfaceVariant }
                    Accessible.name: "Torna indietro"
                    ToolTip.visible: hovered
                    ToolTip.text: "Torna indietro"
                    FocusRing { shown: parent.visualFocus; anchors.margins: 2; baseRadius: parent.width / 2 - 5 }
                    Keys.onReturnPressed: clicked()
                    Keys.onEnterPressed: clicked()
                    onClicked: root.close()
                }
                Label {
                    Layout.fillWidth: true
                    Layout.leftMargin: 4
                    text: "Licenze"
                    font.pixelSize: 22
                    font.weight: Font.DemiBold
                    color: MireltoTheme.onSurface
                }
            }
        }
        Flickable {
            id: scroller
            anchors.top: bar.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            contentHeight: body.implicitHeight + 48
            clip: true
            ScrollBar.vertical: ScrollBar {}

            PageBody {
                id: body
                x: 16
                y: 8
                width: scroller.width - 32
                maxWidth: 720

                Column {
                    width: parent.width
                    spacing: 12
                    Label {
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        text: "Mirelto"
                        font.pixelSize: 28
                        color: MireltoTheme.onSurface
                    }
                    Label {
                        objectName: "licences.version"
                        visible: root.vm.versionLabel !== ""
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        text: root.vm.versionLabel
                        textFormat: Text.PlainText
                        font.pixelSize: 14
                        color: MireltoTheme.onSurfaceVariant
                    }
                    Label {
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.WordWrap
                        text: root.vm.legalese
                        font.pixelSize: 14
                        color: MireltoTheme.onSurfaceVariant
                    }
                    Item { width: 1; height: 8 }
                    Repeater {
                        model: root.vm.licences
                        delegate: PaperCard {
                            id: entry
                            required property var modelData
                            required property int index
                            objectName: "licences.entry." + index
                            width: parent.width
                            title: modelData.name
                            Column {
                                width: parent.width
                                spacing: 4
                                Label {
                                    width: parent.width
                                    wrapMode: Text.WordWrap
                                    textFormat: Text.PlainText
                                    text: entry.modelData.licence
                                    font.pixelSize: 14
                                    font.weight: Font.DemiBold
                                    color: MireltoTheme.primary
                                }
                                TextEdit {
                                    width: parent.width
                                    readOnly: true
                                    selectByMouse: true
                                    wrapMode: Text.Wrap
                                    textFormat: Text.PlainText
                                    text: entry.modelData.note
                                    font.family: MireltoTheme.uiFamily
                                    font.pixelSize: 14
                                    color: MireltoTheme.onSurfaceVariant
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}

pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Mirelto

// The end of a round: the praise word, "Round concluso", an encouraging line, the figures, the
// stamps the round earned, "Rigioca" and the way out.
Flickable {
    id: root
    property string viewKey: ""
    property string praise: ""
    property string title: "Round concluso"
    property string message: ""
    property var rows: []
    property var newStamps: []
    property string replayLabel: "Rigioca"
    property string replayKey: ""
    property string exitLabel: ""
    property string exitKey: ""
    signal replay()
    signal exit()

    function focusReplay() { replayButton.forceActiveFocus(Qt.TabFocusReason) }

    objectName: viewKey
    contentHeight: column.implicitHeight + 48
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar {}

    Column {
        id: column
        x: 20
        y: 16
        width: root.width - 40
        spacing: 0
        Label {
            anchors.horizontalCenter: parent.horizontalCenter
            text: root.praise
            font.family: MireltoTheme.kanjiFamily
            font.pixelSize: MireltoDisplaySettings.kanjiSize(72)
            lineHeight: 1.05
            color: MireltoTheme.success
        }
        Item { width: 1; height: 12 }
        Label {
            anchors.horizontalCenter: parent.horizontalCenter
            text: root.title
            font.pixelSize: 28
            color: MireltoTheme.onSurface
        }
        Item { width: 1; height: 8 }
        Label {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: root.message
            font.pixelSize: 15
            lineHeight: 1.2
            color: MireltoTheme.onSurfaceVariant
        }
        Item { width: 1; height: 24 }
        PaperCard {
            width: parent.width
            Repeater {
                model: root.rows
                delegate: Column {
                    id: resultRow
                    required property var modelData
                    required property int index
                    width: parent.width
                    Rectangle {
                        visible: resultRow.index > 0
                        width: parent.width
                        height: 1
                        color: MireltoTheme.outlineVariant
                    }
                    Item {
                        objectName: resultRow.modelData.key
                        width: parent.width
                        height: Math.max(label.implicitHeight, value.implicitHeight) + 20
                        Label {
                            id: label
                            anchors.left: parent.left
                            anchors.verticalCenter: parent.verticalCenter
                            text: resultRow.modelData.label
                            font.pixelSize: 15
                            color: MireltoTheme.onSurface
                        }
                        Label {
                            id: value
                            anchors.right: parent.right
                            anchors.verticalCenter: parent.verticalCenter
                            text: resultRow.modelData.value
                            font.pixelSize: 16
                            font.weight: Font.Medium
                            color: MireltoTheme.primary
                        }
                    }
                }
            }
        }
        Item { visible: root.newStamps.length > 0; width: 1; height: 20 }
        NewStampsSection {
            visible: root.newStamps.length > 0
            width: parent.width
            stamps: root.newStamps
        }
        Item { width: 1; height: 24 }
        FilledButton {
            id: replayButton
            objectName: root.replayKey
            anchors.horizontalCenter: parent.horizontalCenter
            text: root.replayLabel
            iconName: "replay"
            Keys.onReturnPressed: clicked()
            Keys.onEnterPressed: clicked()
            onClicked: root.replay()
        }
        Item { width: 1; height: 12 }
        DailyOutlinedButton {
            objectName: root.exitKey
            anchors.horizontalCenter: parent.horizontalCenter
            text: root.exitLabel
            iconName: "arrow_back"
            Keys.onReturnPressed: clicked()
            Keys.onEnterPressed: clicked()
            onClicked: root.exit()
        }
    }
}

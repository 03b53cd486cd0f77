pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Mirelto

// The panel of one kana: its strokes (a composed kana on two canvases), the stroke numbers and
// the replay for all of them, then romaji, accepted variants, status and next review.
Dialog {
    id: panel
    property var entry: ({})
    property bool showNumbers: false
    property int replayCount: 0
    readonly property bool animate: !MireltoDisplaySettings.reduceAnimations
    readonly property var characters: Array.from(entry.literal || "")

    objectName: "kana.panel"
    modal: true
    parent: Overlay.overlay
    anchors.centerIn: Overlay.overlay
    width: Math.min(440, (parent ? parent.width : 440) - 32)
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    // The panel takes the keyboard focus, so that Escape reaches it and closes it as "Chiudi" does.
    focus: true
    // The page behind dims to black in both themes (the style's own dimmer turns light in the dark
    // theme and washes the page out).
    Overlay.modal: Rectangle {
        objectName: "kana.panel.barrier"
        color: Qt.rgba(0, 0, 0, 0.54)
    }
    // The opening and closing of the dialog follow the reduce-animations choice like every other
    // animation (reading the flag ties the durations to its changes).
    enter: Transition {
        NumberAnimation {
            property: "opacity"; from: 0; to: 1
            duration: MireltoDisplaySettings.reduceAnimations !== undefined ? MireltoDisplaySettings.animationDuration(150) : 0
        }
        NumberAnimation {
            property: "scale"; from: 0.9; to: 1; easing.type: Easing.OutQuint
            duration: MireltoDisplaySettings.reduceAnimations !== undefined ? MireltoDisplaySettings.animationDuration(220) : 0
        }
    }
    exit: Transition {
        NumberAnimation {
            property: "opacity"; from: 1; to: 0
            duration: MireltoDisplaySettings.reduceAnimations !== undefined ? MireltoDisplaySettings.animationDuration(150) : 0
        }
    }

    function show(e) {
        panel.entry = e
        panel.showNumbers = false
        panel.replayCount = 0
        panel.open()
    }

    header: Row {
        leftPadding: 24
        topPadding: 20
        spacing: 12
        Label {
            text: panel.entry.literal || ""
            textFormat: Text.PlainText
            font.family: MireltoTheme.kanjiFamily
            font.pixelSize: MireltoDisplaySettings.kanjiSize(40)
            color: MireltoTheme.onSurface
        }
        Label {
            anchors.baseline: undefined
            anchors.verticalCenter: parent.verticalCenter
            text: panel.entry.romaji || ""
            textFormat: Text.PlainText
            font.pixelSize: 24
            color: MireltoTheme.onSurface
        }
    }

    // The dialog's one child, not its contentItem: the dialog takes its implicit size all the same.
    Flickable {
        anchors.fill: parent
        implicitHeight: Math.min(body.implicitHeight, 460)
        contentHeight: body.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        Column {
            id: body
            width: parent.width
            spacing: 0
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 2
                Repeater {
                    model: panel.opened || panel.visible ? panel.characters : []
                    delegate: Item {
                        id: glyph
                        required property string modelData
                        required property int index
                        readonly property real side: panel.characters.length === 1 ? 170 : (glyph.index === 0 ? 130 : 85.8)
                        width: strokeView.width
                        height: MireltoDisplaySettings.kanjiSize(panel.characters.length === 1 ? 170 : 130)
                        KanaStrokeView {
                            id: strokeView
                            anchors.bottom: parent.bottom
                            character: glyph.modelData
                            size: parent.side
                            animate: panel.animate
                            showNumbers: panel.showNumbers
                            replayCount: panel.replayCount
                        }
                    }
                }
            }
            Item { width: 1; height: 8 }
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 8
                SelectableChip {
                    id: numbers
                    anchors.verticalCenter: parent.verticalCenter
                    objectName: "kana.strokeNumbers"
                    text: "Numeri dei tratti"
                    mark: "format_list_numbered"
                    selected: panel.showNumbers
                    onClicked: panel.showNumbers = !panel.showNumbers
                }
                DailyOutlinedButton {
                    id: replay
                    anchors.verticalCenter: parent.verticalCenter
                    objectName: "kana.replayStrokes"
                    Keys.onReturnPressed: clicked()
                    Keys.onEnterPressed: clicked()
                    visible: panel.animate
                    text: "Rivedi i tratti"
                    iconName: "replay"
                    onClicked: panel.replayCount += 1
                }
            }
            Item { width: 1; height: 16 }
            Rectangle { width: parent.width; height: 1; color: MireltoTheme.outlineVariant }
            Item { width: 1; height: 12 }
            Repeater {
                model: [
                    { label: "Romaji", value: panel.entry.romaji || "", key: "kana.panel.romaji" },
                    { label: "Varianti accettate", value: panel.entry.alternatives || "", key: "kana.panel.alternatives" },
                    { label: "Stato", value: panel.entry.statusLabel || "", key: "kana.panel.status" },
                    { label: "Prossimo ripasso", value: panel.entry.nextReview || "", key: "kana.panel.nextReview" }
                ]
                delegate: RowLayout {
                    id: fact
                    required property var modelData
                    width: body.width
                    spacing: 0
                    Label {
                        Layout.preferredWidth: 130
                        Layout.alignment: Qt.AlignTop
                        bottomPadding: 8
                        text: fact.modelData.label
                        font.pixelSize: 12
                        color: MireltoTheme.onSurfaceVariant
                    }
                    Label {
                        objectName: fact.modelData.key
                        Layout.fillWidth: true
                        Layout.alignment: Qt.AlignTop
                        bottomPadding: 8
                        wrapMode: Text.WordWrap
                        textFormat: Text.PlainText
                        text: fact.modelData.value
                        font.pixelSize: 14
                        color: MireltoTheme.onSurface
                    }
                }
            }
        }
    }

    background: Rectangle {
        radius: 24
        color: MireltoTheme.card
        border.width: 1
        border.color: MireltoTheme.outlineVariant
    }
    footer: Item {
        implicitHeight: close.implicitHeight + 16
        Button {
            id: close
            objectName: "kana.panel.close"
            Keys.onReturnPressed: clicked()
            Keys.onEnterPressed: clicked()
            anchors.right: parent.right
            anchors.rightMargin: 16
            text: "Chiudi"
            flat: true
            font.capitalization: Font.MixedCase
            onClicked: panel.close()
        }
    }
}

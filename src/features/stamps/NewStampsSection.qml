pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Mirelto

// The stamps that the latest answers earned: a card with a seal for each, in the order given
// (`stamps`: a list of {literal, glyph, label}). Every seal lands with a short stamping animation,
// the later ones a little slower, so they settle one after another. An empty list shows nothing.
Item {
    id: root
    property var stamps: []
    // When each seal's landing began, by literal: a seal rebuilt with the same stamps resumes
    // (or stays settled) instead of landing again.
    property var landingStarts: ({})
    implicitHeight: stamps.length > 0 ? card.implicitHeight : 0

    PaperCard {
        id: card
        objectName: "stamps.new"
        visible: root.stamps.length > 0
        width: root.width
        title: "Nuovi timbri"

        Label {
            width: parent.width
            wrapMode: Text.WordWrap
            text: "Il ripasso ha reso consolidati questi elementi: il timbro è tuo."
            font.pixelSize: 14
            color: MireltoTheme.onSurfaceVariant
        }
        Item { width: 1; height: 16 }
        Flow {
            width: parent.width
            spacing: 14
            Repeater {
                model: root.stamps
                delegate: Item {
                    id: landing
                    required property var modelData
                    required property int index
                    objectName: "stamps.new.item." + modelData.literal
                    readonly property int position: index
                    width: 64
                    height: 64
                    // Linear progress of the landing, and the curved value that drives the pose.
                    property real progress: 0
                    readonly property real value: Stamps.landingValue(progress)
                    readonly property int duration:
                        MireltoDisplaySettings.animationDuration(Stamps.landingDuration(index))

                    StampSeal {
                        anchors.centerIn: parent
                        text: landing.modelData.glyph
                        side: 64
                        accessibleLabel: landing.modelData.label || ""
                        opacity: landing.value
                        rotation: (1 - landing.value) * -0.14 * 180 / Math.PI
                        scale: 1.45 - 0.45 * landing.value
                    }

                    NumberAnimation {
                        id: run
                        target: landing
                        property: "progress"
                        to: 1
                        easing.type: Easing.Linear
                    }

                    Component.onCompleted: {
                        const key = modelData.literal
                        const now = Date.now()
                        if (root.landingStarts[key] === undefined) root.landingStarts[key] = now
                        const elapsed = now - root.landingStarts[key]
                        const start = duration > 0 ? Math.min(1, elapsed / duration) : 1
                        progress = start
                        if (start < 1) {
                            run.from = start
                            run.duration = Math.round(duration * (1 - start))
                            run.start()
                        }
                    }
                }
            }
        }
    }
}

import QtQuick
import QtQuick.Controls
import Mirelto

// The two countdowns of a timed round side by side: the question's and the round's.
Row {
    id: root
    property string questionLabel: "Domanda"
    property string roundLabel: "Round"
    property int questionRemainingMs: 0
    property int roundRemainingMs: 0
    property int questionTotalMs: 10000
    property int roundTotalMs: 60000
    property string keyPrefix: ""
    spacing: 16

    component Meter: Column {
        id: meter
        property string label: ""
        property int remainingMs: 0
        property int totalMs: 0
        property string numberKey: ""
        property string barKey: ""
        spacing: 6
        Item {
            width: parent.width
            height: Math.max(caption.implicitHeight, number.implicitHeight)
            Label {
                id: caption
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                text: meter.label
                font.pixelSize: 12
                font.weight: Font.Medium
                color: MireltoTheme.onSurfaceVariant
            }
            Label {
                id: number
                objectName: meter.numberKey
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                text: AppLocalizations.intrusionSeconds(GameViews.countdownSeconds(meter.remainingMs))
                font.pixelSize: 12
                font.weight: Font.Medium
                color: MireltoTheme.onSurfaceVariant
            }
        }
        Rectangle {
            id: track
            objectName: meter.barKey
            readonly property real fill: GameViews.countdownFill(meter.remainingMs, meter.totalMs)
            width: parent.width
            height: 6
            radius: 6
            color: MireltoTheme.surfaceContainerHighest
            Accessible.role: Accessible.ProgressBar
            Accessible.name: meter.label
            Rectangle {
                width: track.width * track.fill
                height: parent.height
                radius: 6
                visible: track.fill > 0
                color: MireltoTheme.primary
            }
        }
    }

    Meter {
        width: (root.width - root.spacing) / 2
        label: root.questionLabel
        remainingMs: root.questionRemainingMs
        totalMs: root.questionTotalMs
        numberKey: root.keyPrefix + ".questionRemaining"
        barKey: root.keyPrefix + ".questionBar"
    }
    Meter {
        width: (root.width - root.spacing) / 2
        label: root.roundLabel
        remainingMs: root.roundRemainingMs
        totalMs: root.roundTotalMs
        numberKey: root.keyPrefix + ".roundRemaining"
        barKey: root.keyPrefix + ".roundBar"
    }
}

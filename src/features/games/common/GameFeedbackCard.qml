import QtQuick
import QtQuick.Controls
import Mirelto

// The card that answers an answer: the verdict with its icon, an optional detail line, extra
// content, and "Continua". `focusContinue()` puts the keyboard on the button.
Rectangle {
    id: root
    property string title: ""
    property bool correct: false
    property bool timedOut: false
    property string continueLabel: "Continua"
    property string cardKey: ""
    property string continueKey: ""
    property string detail: ""
    default property alias extra: extraColumn.data
    signal continueClicked()

    function focusContinue() { continueButton.forceActiveFocus(Qt.TabFocusReason) }

    objectName: cardKey
    implicitHeight: column.implicitHeight + 32
    radius: 14
    color: Qt.rgba(MireltoTheme.surfaceContainerHighest.r, MireltoTheme.surfaceContainerHighest.g,
                   MireltoTheme.surfaceContainerHighest.b, 0.5)
    border.width: 1
    border.color: correct ? MireltoTheme.correct : MireltoTheme.outlineVariant

    Column {
        id: column
        x: 16
        y: 16
        width: parent.width - 32
        spacing: 0
        Row {
            spacing: 10
            // A check in a circle when right, a stopwatch when the time ran out, a crossed circle
            // when wrong.
            Icon {
                objectName: root.cardKey + ".icon"
                anchors.verticalCenter: parent.verticalCenter
                name: root.correct ? "check_circle" : (root.timedOut ? "timer" : "highlight_off")
                size: 24
                color: root.correct ? MireltoTheme.correct : MireltoTheme.onSurfaceVariant
            }
            Label {
                objectName: root.cardKey + ".title"
                anchors.verticalCenter: parent.verticalCenter
                text: root.title
                font.pixelSize: 16
                font.weight: Font.Medium
                color: root.correct ? MireltoTheme.correct : MireltoTheme.onSurfaceVariant
            }
        }
        Item { visible: root.detail !== ""; width: 1; height: 8 }
        Label {
            objectName: root.cardKey + ".detail"
            visible: root.detail !== ""
            width: parent.width
            wrapMode: Text.WordWrap
            text: root.detail
            textFormat: Text.PlainText
            font.pixelSize: 15
            color: MireltoTheme.onSurface
        }
        Column {
            id: extraColumn
            width: parent.width
        }
        Item { width: 1; height: 16 }
        FilledButton {
            id: continueButton
            objectName: root.continueKey
            text: root.continueLabel
            iconName: "arrow_forward"
            Keys.onReturnPressed: clicked()
            Keys.onEnterPressed: clicked()
            onClicked: root.continueClicked()
        }
    }
}

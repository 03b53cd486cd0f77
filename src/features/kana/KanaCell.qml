import QtQuick
import QtQuick.Controls
import Mirelto

// One kana of the table, filled and bordered by the learner's study status.
AbstractButton {
    id: cell
    property var entry: ({})
    signal open()
    objectName: "kana.cell." + (entry.literal || "")
    focusPolicy: Qt.StrongFocus
    readonly property color statusColor: entry.status === StudyStatus.Consolidated ? MireltoTheme.success
                                       : entry.status === StudyStatus.Learning ? MireltoTheme.primary
                                       : MireltoTheme.onSurfaceVariant
    Accessible.role: Accessible.Button
    Accessible.name: AppLocalizations.semKanaStatus(entry.literal || "", entry.romaji || "", entry.statusLabel || "")
    Keys.onReturnPressed: cell.open()
    Keys.onEnterPressed: cell.open()
    onClicked: cell.open()

    background: Rectangle {
        radius: 12
        color: cell.entry.status === StudyStatus.Consolidated ? Qt.alpha(cell.statusColor, 0.14)
             : cell.entry.status === StudyStatus.Learning ? Qt.alpha(cell.statusColor, 0.10)
             : MireltoTheme.surface
        border.width: cell.visualFocus ? 2.5 : (cell.entry.status === StudyStatus.NewCard ? 1.0 : 1.5)
        border.color: cell.visualFocus ? MireltoTheme.onSurface
                    : cell.entry.status === StudyStatus.NewCard ? MireltoTheme.outlineVariant : cell.statusColor
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: MireltoTheme.onSurface
            opacity: cell.pressed ? 0.10 : (cell.hovered ? 0.05 : 0)
        }
    }
    contentItem: Column {
        spacing: 2
        topPadding: (cell.height - implicitHeight) / 2
        Label {
            anchors.horizontalCenter: parent.horizontalCenter
            text: cell.entry.literal || ""
            textFormat: Text.PlainText
            font.family: MireltoTheme.kanjiFamily
            font.pixelSize: MireltoDisplaySettings.kanjiSize(28)
            color: MireltoTheme.onSurface
        }
        Label {
            anchors.horizontalCenter: parent.horizontalCenter
            text: cell.entry.romaji || ""
            textFormat: Text.PlainText
            font.pixelSize: 11
            color: MireltoTheme.onSurfaceVariant
        }
    }
}

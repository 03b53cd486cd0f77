pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Mirelto

// The study streak: today's message and four figures. The host gives it its own key.
Item {
    id: root
    implicitHeight: card.implicitHeight

    StreakVM { id: vm }

    PaperCard {
        id: card
        objectName: "streak.card"
        width: root.width
        title: "La tua serie"

        ProgressBar {
            visible: vm.status === ScreenStatus.Loading
            width: parent.width
            topPadding: 8
            bottomPadding: 8
            indeterminate: true
        }
        Label {
            visible: vm.status === ScreenStatus.Error
            text: "—"
            color: MireltoTheme.onSurfaceVariant
        }
        Column {
            visible: vm.status === ScreenStatus.Data
            width: parent.width
            spacing: 0
            Row {
                width: parent.width
                spacing: 10
                Icon {
                    id: flame
                    name: "local_fire_department"
                    size: 18
                    color: MireltoTheme.primary
                }
                Label {
                    objectName: "streak.todayMessage"
                    width: parent.width - flame.width - 10
                    wrapMode: Text.WordWrap
                    text: vm.figures.message || ""
                    font.pixelSize: 14
                    color: MireltoTheme.onSurfaceVariant
                }
            }
            Item { width: 1; height: 16 }
            Flow {
                width: parent.width
                spacing: 8
                Repeater {
                    model: [
                        { key: "streak.current", label: "Serie in corso", value: vm.figures.current },
                        { key: "streak.personalBest", label: "Record personale", value: vm.figures.best },
                        { key: "streak.totalDays", label: "Giorni totali di studio", value: vm.figures.total },
                        { key: "streak.jollies", label: "Jolly disponibili", value: vm.figures.jollies }
                    ]
                    delegate: Column {
                        id: figure
                        required property var modelData
                        objectName: modelData.key
                        width: 150
                        // With the Flow's spacing of 8: 16 between the lines of figures.
                        bottomPadding: 8
                        spacing: 2
                        Label {
                            width: parent.width
                            wrapMode: Text.WordWrap
                            text: figure.modelData.label
                            font.pixelSize: 12
                            color: MireltoTheme.onSurfaceVariant
                        }
                        Label {
                            text: figure.modelData.value || ""
                            font.pixelSize: 20
                            font.weight: Font.Medium
                            color: MireltoTheme.primary
                        }
                    }
                }
            }
            Item { width: 1; height: 8 }
            Label {
                objectName: "streak.note"
                width: parent.width
                wrapMode: Text.WordWrap
                text: "Se salti un giorno, un jolly tiene viva la serie. Se ne guadagna uno ogni sette giorni di studio."
                font.pixelSize: 12
                color: MireltoTheme.onSurfaceVariant
            }
        }
    }
}

pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Mirelto

// The end of the daily road: the numbers of the latest completed session, the kana milestone,
// the new stamps, the streak, the final round and the way back to the day.
Page {
    id: page
    property var pageSpec: ({})
    objectName: "summary"
    background: Rectangle { color: MireltoTheme.background }

    header: ScreenHeader {
        title: "Sfida completata"
        showBack: false
    }

    SummaryVM { id: vm }

    LoadingView {
        anchors.centerIn: parent
        visible: vm.status === ScreenStatus.Loading
    }
    // Neither a failure nor a missing session is a dead end: the way back to the day stays.
    Column {
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 520)
        visible: vm.status === ScreenStatus.Error
        spacing: 16
        ErrorView {
            width: parent.width
            keyPrefix: "summary.error"
            message: "Qualcosa è andato storto."
            errorText: vm.errorText
            onRetry: vm.retry()
        }
        DailyOutlinedButton {
            objectName: "summary.error.back"
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Torna alla sfida di oggi"
            onClicked: vm.backToToday()
        }
    }
    Column {
        anchors.centerIn: parent
        visible: vm.status === ScreenStatus.Empty
        spacing: 20
        Label {
            objectName: "summary.empty"
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Non c'è ancora una sfida completata."
            color: MireltoTheme.onSurfaceVariant
            font.pixelSize: 16
        }
        FilledButton {
            objectName: "summary.empty.back"
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Torna alla sfida di oggi"
            onClicked: vm.backToToday()
        }
    }

    FocusReveal { flickable: scroller }

    Flickable {
        id: scroller
        objectName: "summary.scroll"
        anchors.fill: parent
        visible: vm.status === ScreenStatus.Data
        contentHeight: body.implicitHeight + 48
        clip: true
        ScrollBar.vertical: ScrollBar {}

        PageBody {
            id: body
            y: 24
            width: scroller.width - 32
            x: 16
            maxWidth: 760

            Column {
                width: parent.width
                spacing: 20

                Column {
                    width: parent.width
                    spacing: 12
                    KanjiGlyph {
                        anchors.horizontalCenter: parent.horizontalCenter
                        literal: "お見事"
                        size: 72
                        color: MireltoTheme.success
                        Accessible.name: "Ben fatto"
                    }
                    Label {
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.WordWrap
                        text: "Ottimo lavoro. Un passo alla volta, ogni giorno."
                        color: MireltoTheme.onSurfaceVariant
                        font.pixelSize: 15
                    }
                }

                PaperCard {
                    objectName: "summary.counts"
                    width: parent.width
                    Repeater {
                        model: [
                            { key: "summary.reviewed", label: "Ripassi", value: vm.data.reviewed },
                            { key: "summary.new", label: "Nuovi", value: vm.data.newCount },
                            { key: "summary.correct", label: "Risposte giuste", value: vm.data.correct }
                        ]
                        delegate: Column {
                            id: count
                            required property var modelData
                            required property int index
                            width: parent.width
                            Rectangle {
                                visible: count.index > 0
                                width: parent.width
                                height: 1
                                color: MireltoTheme.outlineVariant
                            }
                            Item {
                                objectName: count.modelData.key
                                width: parent.width
                                height: 48
                                Label {
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: count.modelData.label
                                    font.pixelSize: 15
                                    color: MireltoTheme.onSurface
                                }
                                Label {
                                    anchors.right: parent.right
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: String(count.modelData.value === undefined ? 0 : count.modelData.value)
                                    font.pixelSize: 22
                                    font.weight: Font.Medium
                                    color: MireltoTheme.primary
                                }
                            }
                        }
                    }
                }

                PaperCard {
                    objectName: "summary.kanaCompleted"
                    visible: vm.data.kanaCompleted === true
                    width: parent.width
                    Row {
                        width: parent.width
                        spacing: 12
                        Icon {
                            id: party
                            name: "celebration"
                            size: 22
                            color: MireltoTheme.success
                        }
                        Label {
                            width: parent.width - party.width - 12
                            wrapMode: Text.WordWrap
                            text: vm.data.kanaText || ""
                            textFormat: Text.PlainText
                            font.pixelSize: 15
                            font.weight: Font.DemiBold
                            color: MireltoTheme.onSurface
                        }
                    }
                }

                NewStampsSection {
                    width: parent.width
                    visible: stamps.length > 0
                    stamps: vm.data.stamps || []
                }

                StreakSummaryCard {
                    objectName: "summary.streak"
                    width: parent.width
                }

                PaperCard {
                    objectName: "summary.finalRound"
                    width: parent.width
                    Column {
                        width: parent.width
                        spacing: 10
                        Row {
                            spacing: 12
                            Icon {
                                name: "sports_esports"
                                size: 20
                                color: MireltoTheme.primary
                                anchors.verticalCenter: parent.verticalCenter
                            }
                            Label {
                                text: "Caccia all'intruso"
                                font.pixelSize: 16
                                font.weight: Font.Medium
                                color: MireltoTheme.onSurface
                                anchors.verticalCenter: parent.verticalCenter
                            }
                            Rectangle {
                                radius: 8
                                color: "transparent"
                                border.width: 1
                                border.color: MireltoTheme.outlineVariant
                                width: chip.implicitWidth + 14
                                height: chip.implicitHeight + 6
                                anchors.verticalCenter: parent.verticalCenter
                                Label {
                                    id: chip
                                    anchors.centerIn: parent
                                    text: "60 secondi"
                                    font.pixelSize: 12
                                    color: MireltoTheme.onSurfaceVariant
                                }
                            }
                        }
                        Label {
                            width: parent.width
                            wrapMode: Text.WordWrap
                            text: "Sessanta secondi per trovare il kanji giusto tra quattro simili."
                            font.pixelSize: 14
                            color: MireltoTheme.onSurfaceVariant
                        }
                        FilledButton {
                            objectName: "summary.finalRoundPlay"
                            text: "Gioca il round finale"
                            iconName: "play_arrow"
                            onClicked: vm.playFinalRound()
                        }
                        Label {
                            width: parent.width
                            wrapMode: Text.WordWrap
                            text: "Puoi saltarlo: la sfida di oggi è già completata."
                            font.pixelSize: 12
                            color: MireltoTheme.onSurfaceVariant
                        }
                    }
                }

                // 28 from the final-round card: the column's 20 and 8 more.
                Item {
                    width: parent.width
                    height: back.height + 8
                    FilledButton {
                        id: back
                        objectName: "summary.back"
                        anchors.horizontalCenter: parent.horizontalCenter
                        anchors.bottom: parent.bottom
                        text: "Torna alla sfida di oggi"
                        iconName: "today"
                        onClicked: vm.backToToday()
                    }
                }
            }
        }
    }
}

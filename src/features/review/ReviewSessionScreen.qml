import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Mirelto

// The review session: one card at a time, its answer, the feedback and the progress; Space,
// Enter and the digits 1 to 4 drive it all.
Page {
    id: page
    property var pageSpec: ({})
    property var answerField: null
    readonly property sessionScreen m: vm.m
    objectName: "session"
    background: Rectangle { color: MireltoTheme.background }

    function applyFocus() {
        if (vm.fieldShouldFocus && answerField && answerField.enabled) {
            answerField.forceActiveFocus()
        } else {
            // The field stays the focus scope's chosen child unless told otherwise, and would
            // get the keys again as soon as it is enabled.
            if (answerField) answerField.focus = false
            shortcuts.forceActiveFocus()
        }
    }

    header: ToolBar {
        background: Rectangle { color: MireltoTheme.background }
        implicitHeight: 56
        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 4
            anchors.rightMargin: 16
            spacing: 4
            ToolButton {
                objectName: "session.close"
                contentItem: Icon { name: "close"; size: 24; color: parent.enabled ? MireltoTheme.onSurface : MireltoTheme.onSurfaceVariant }
                // Reached by Tab; a click leaves the focus where the answer is typed.
                focusPolicy: Qt.TabFocus
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
                Accessible.name: "Torna alla sfida"
                ToolTip.visible: hovered
                ToolTip.text: "Torna alla sfida"
                onClicked: vm.close()
            }
            Label {
                Layout.fillWidth: true
                Layout.leftMargin: 4
                text: "Ripasso"
                font.pixelSize: 22
                font.weight: Font.DemiBold
                color: MireltoTheme.onSurface
            }
        }
    }

    SessionVM { id: vm }

    Connections {
        target: vm
        function onFocusRequested() { focusLater.restart() }
    }
    StackView.onActivated: focusLater.restart()
    // The focus moves once the current frame's bindings have settled.
    Timer {
        id: focusLater
        interval: 0
        onTriggered: page.applyFocus()
    }

    LoadingView {
        anchors.centerIn: parent
        visible: vm.status === Session.Status.Loading
    }
    ErrorView {
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 520)
        visible: vm.status === Session.Status.Error
        keyPrefix: "session.error"
        message: "Non è stato possibile aprire la sfida."
        errorText: vm.errorText
        onRetry: vm.retry()
    }
    Column {
        objectName: "session.done"
        anchors.centerIn: parent
        visible: vm.status === Session.Status.Finished
        spacing: 12
        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 48
            height: 48
            radius: 24
            color: MireltoTheme.success
            Icon {
                anchors.centerIn: parent
                name: "check"
                size: 28
                color: MireltoTheme.background
            }
        }
        Label {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Sfida completata"
            font.pixelSize: 20
            color: MireltoTheme.onSurface
        }
    }
    Label {
        objectName: "session.empty"
        anchors.centerIn: parent
        visible: vm.status === Session.Status.Empty
        text: "Nessuna scheda in questa sessione."
        color: MireltoTheme.onSurfaceVariant
        font.pixelSize: 16
    }

    FocusScope {
        id: shortcuts
        objectName: "session-shortcuts"
        anchors.fill: parent
        focus: true
        visible: vm.status === Session.Status.Card
        Keys.onPressed: (event) => { event.accepted = vm.handleKey(event.key, event.modifiers) }

        Flickable {
            id: scroller
            anchors.fill: parent
            contentHeight: body.implicitHeight + 48
            clip: true
            ScrollBar.vertical: ScrollBar {}

            PageBody {
                id: body
                x: 16
                y: 16
                width: scroller.width - 32
                maxWidth: 1100

                Column {
                    width: parent.width
                    spacing: 20

                    // Progress header.
                    Column {
                        width: parent.width
                        spacing: 8
                        ProgressBar {
                            objectName: "session.progress"
                            width: parent.width
                            height: 8
                            value: page.m.progress || 0
                            Accessible.name: "Avanzamento della sfida"
                            Accessible.description: page.m.counter || ""
                            background: Rectangle {
                                implicitHeight: 8
                                radius: 4
                                color: MireltoTheme.outlineVariant
                            }
                            contentItem: Item {
                                implicitHeight: 8
                                Rectangle {
                                    width: parent.width * (page.m.progress || 0)
                                    height: parent.height
                                    radius: 4
                                    color: MireltoTheme.primary
                                }
                            }
                        }
                        Item {
                            width: parent.width
                            height: counterLabel.implicitHeight
                            Label {
                                id: counterLabel
                                objectName: "session.counter"
                                text: page.m.counter || ""
                                font.pixelSize: 14
                                color: MireltoTheme.onSurfaceVariant
                            }
                            Rectangle {
                                objectName: "session.origin"
                                visible: (page.m.origin || "") !== ""
                                anchors.right: parent.right
                                radius: 8
                                color: MireltoTheme.secondaryContainer
                                width: originLabel.implicitWidth + 16
                                height: originLabel.implicitHeight + 6
                                Label {
                                    id: originLabel
                                    anchors.centerIn: parent
                                    text: page.m.origin || ""
                                    textFormat: Text.PlainText
                                    font.pixelSize: 12
                                    font.weight: Font.Medium
                                    color: MireltoTheme.onSecondaryContainer
                                }
                            }
                        }
                    }

                    // The panes are made here rather than by the panes' loaders: they read this
                    // page's view model.
                    AdaptiveTwoPane {
                        width: parent.width
                        primaryItem: SessionQuestionCard {
                            sessionVm: vm
                            model: page.m
                            onFieldReady: (field) => { page.answerField = field; focusLater.restart() }
                        }
                        secondaryItem: Column {
                            spacing: 20
                            PaperCard {
                                objectName: "session.sideReadings"
                                visible: page.m.sideReadings === true
                                width: parent.width
                                Column {
                                    width: parent.width
                                    spacing: 12
                                    ReadingsBlock {
                                        width: parent.width
                                        readingsOn: page.m.sideReadingValues.on
                                        readingsKun: page.m.sideReadingValues.kun
                                    }
                                    DailyOutlinedButton {
                                        objectName: "session.openKanji"
                                        text: "Dettaglio del kanji"
                                        // A Tab stop inside the shortcuts' scope: the keys it
                                        // leaves go on to them.
                                        onClicked: vm.openKanji()
                                    }
                                }
                            }
                            PaperCard {
                                width: parent.width
                                title: "Scorciatoie"
                                Column {
                                    width: parent.width
                                    spacing: 4
                                    Repeater {
                                        model: ["1–4: voto", "Spazio: mostra la risposta", "Invio: conferma o continua"]
                                        delegate: Label {
                                            required property string modelData
                                            text: modelData
                                            font.pixelSize: 14
                                            color: MireltoTheme.onSurface
                                        }
                                    }
                                    Label {
                                        topPadding: 6
                                        text: "1–4 voto · Spazio mostra · Invio conferma"
                                        font.pixelSize: 11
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
}

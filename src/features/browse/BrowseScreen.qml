pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Mirelto

// The kanji browser: search, level and status chips over a paged grid of tiles; from 900 px the
// page of the tapped kanji stands beside the grid, narrower a tap opens it as its own page.
Page {
    id: page
    property var pageSpec: ({})
    objectName: "browse"
    background: Rectangle { color: MireltoTheme.background }

    BrowseVM { id: vm }

    // The search field is where the keyboard starts; back from a kanji opened from the grid, the
    // focus returns to the grid, on the tile that was opened.
    property bool returnToGrid: false
    StackView.onActivated: {
        if (returnToGrid && grid.visible) grid.forceActiveFocus()
        else search.forceActiveFocus()
        returnToGrid = false
    }
    Component.onCompleted: search.forceActiveFocus()

    readonly property bool wide: body.width >= 900

    header: Item {
        implicitHeight: 56
        ScreenHeader {
            anchors.fill: parent
            title: "Consultazione"
            backKey: "browse.back"
            onBack: vm.back()
        }
        ToolButton {
            objectName: "browse.kanaTable"
            Keys.onReturnPressed: clicked()
            Keys.onEnterPressed: clicked()
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            contentItem: Icon { name: "translate"; size: 24; color: parent.enabled ? MireltoTheme.onSurface : MireltoTheme.onSurfaceVariant }
            Accessible.name: "Tabella dei kana"
            ToolTip.visible: hovered
            ToolTip.text: "Tabella dei kana"
            FocusRing { shown: parent.visualFocus; anchors.margins: 2; baseRadius: parent.width / 2 - 5 }
            onClicked: vm.openKanaTable()
        }
    }

    Item {
        id: body
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        readonly property real innerWidth: Math.min(width, 1500)

        Item {
            id: inner
            width: body.innerWidth
            height: parent.height
            x: (body.width - width) / 2

            // Grid pane.
            ColumnLayout {
                id: gridPane
                width: page.wide ? (inner.width - 24) * 3 / 5 : inner.width
                height: parent.height
                spacing: 12

                TextField {
                    id: search
                    objectName: "browse.search"
                    Layout.fillWidth: true
                    Layout.topMargin: 8
                    focus: true
                    placeholderText: "Cerca per carattere, lettura o significato"
                    Accessible.name: "Cerca un kanji"
                    Accessible.description: placeholderText
                    leftPadding: 40
                    rightPadding: clear.visible ? 44 : 12
                    inputMethodHints: Qt.ImhNoPredictiveText
                    EnterKey.type: Qt.EnterKeySearch
                    KeyNavigation.tab: clear.visible ? clear : levelAll
                    onTextEdited: vm.setSearch(text)
                    Icon {
                        anchors.left: parent.left
                        anchors.leftMargin: 12
                        anchors.verticalCenter: parent.verticalCenter
                        name: "search"
                        size: 18
                        color: MireltoTheme.onSurfaceVariant
                    }
                    ToolButton {
                        id: clear
                        objectName: "browse.searchClear"
                        visible: vm.query !== ""
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        contentItem: Icon { name: "close"; size: 24; color: parent.enabled ? MireltoTheme.onSurface : MireltoTheme.onSurfaceVariant }
                        // Reached by Tab right after the field, so the keyboard can clear too.
                        focusPolicy: Qt.StrongFocus
                        KeyNavigation.tab: levelAll
                        Keys.onReturnPressed: clicked()
                        Keys.onEnterPressed: clicked()
                        Accessible.name: "Cancella la ricerca"
                        ToolTip.visible: hovered
                        ToolTip.text: "Cancella la ricerca"
                        onClicked: {
                            search.text = ""
                            vm.clearSearch()
                            search.forceActiveFocus()
                        }
                    }
                }

                Column {
                    Layout.fillWidth: true
                    spacing: 6
                    Label { text: "Livello"; font.pixelSize: 13; color: MireltoTheme.onSurfaceVariant }
                    Flow {
                        width: parent.width
                        spacing: 8
                        KeyboardGroup.enabled: true
                        SelectableChip {
                            id: levelAll
                            objectName: "browse.level.all"
                            text: "Tutti"
                            Accessible.name: "Tutti i livelli"
                            selected: vm.level === 0
                            onClicked: vm.setLevel(0)
                        }
                        Repeater {
                            model: [5, 4, 3, 2, 1]
                            delegate: SelectableChip {
                                required property int modelData
                                objectName: "browse.level." + modelData
                                text: "N" + modelData
                                selected: vm.level === modelData
                                onClicked: vm.setLevel(modelData)
                            }
                        }
                    }
                }
                Column {
                    Layout.fillWidth: true
                    spacing: 6
                    Label { text: "Stato"; font.pixelSize: 13; color: MireltoTheme.onSurfaceVariant }
                    Flow {
                        width: parent.width
                        spacing: 8
                        KeyboardGroup.enabled: true
                        SelectableChip {
                            objectName: "browse.status.all"
                            text: "Tutti"
                            Accessible.name: "Tutti gli stati"
                            selected: !vm.hasStudyStatus
                            onClicked: vm.clearStudyStatus()
                        }
                        Repeater {
                            model: [
                                { status: StudyStatus.NewCard, label: "Nuovo", key: "newCard" },
                                { status: StudyStatus.Learning, label: "In studio", key: "learning" },
                                { status: StudyStatus.Consolidated, label: "Consolidato", key: "consolidated" }
                            ]
                            delegate: SelectableChip {
                                required property var modelData
                                objectName: "browse.status." + modelData.key
                                text: modelData.label
                                Accessible.name: modelData.label
                                selected: vm.hasStudyStatus && vm.studyStatus === modelData.status
                                onClicked: vm.setStudyStatus(modelData.status)
                            }
                        }
                    }
                }

                // Results.
                Item {
                    Layout.fillWidth: true
                    Layout.fillHeight: true

                    LoadingView {
                        anchors.centerIn: parent
                        visible: vm.status === ScreenStatus.Loading
                    }
                    ErrorView {
                        anchors.centerIn: parent
                        width: Math.min(parent.width - 32, 480)
                        visible: vm.status === ScreenStatus.Error
                        keyPrefix: "browse.error"
                        message: "Non è stato possibile caricare i kanji."
                        errorText: vm.errorText
                        onRetry: vm.retry()
                    }
                    Flickable {
                        objectName: "browse.noResults"
                        anchors.fill: parent
                        visible: vm.status === ScreenStatus.Data && vm.tileCount === 0 && !vm.loadingMore
                        contentHeight: noResults.implicitHeight + 48
                        clip: true
                        ColumnLayout {
                            id: noResults
                            width: parent.width
                            y: 24
                            spacing: 8
                            Label {
                                Layout.alignment: Qt.AlignHCenter
                                text: "∅"
                                font.pixelSize: 36
                                color: MireltoTheme.onSurfaceVariant
                            }
                            Label {
                                Layout.alignment: Qt.AlignHCenter
                                text: "Nessun kanji trovato"
                                font.pixelSize: 18
                                font.weight: Font.DemiBold
                                color: MireltoTheme.onSurface
                            }
                            Label {
                                Layout.fillWidth: true
                                Layout.maximumWidth: 460
                                Layout.alignment: Qt.AlignHCenter
                                horizontalAlignment: Text.AlignHCenter
                                wrapMode: Text.WordWrap
                                text: "Prova con un altro carattere, una lettura o un significato, oppure cambia i filtri."
                                color: MireltoTheme.onSurfaceVariant
                            }
                        }
                    }

                    ColumnLayout {
                        anchors.fill: parent
                        visible: vm.status === ScreenStatus.Data && (vm.tileCount > 0 || vm.loadingMore)
                        spacing: 12

                        RowLayout {
                            objectName: "browse.emptySearch"
                            visible: !vm.hasQuery
                            Layout.fillWidth: true
                            spacing: 12
                            Icon {
                                Layout.alignment: Qt.AlignTop
                                name: "auto_awesome"
                                size: 22
                                color: MireltoTheme.primary
                            }
                            Column {
                                Layout.fillWidth: true
                                spacing: 2
                                Label {
                                    text: "Cerca tra i kanji"
                                    font.pixelSize: 15
                                    font.weight: Font.DemiBold
                                    color: MireltoTheme.onSurface
                                }
                                Label {
                                    width: parent.width
                                    wrapMode: Text.WordWrap
                                    text: "Scrivi un carattere, una lettura in kana o un significato. Sotto puoi sfogliare tutti i kanji con i filtri."
                                    font.pixelSize: 13
                                    color: MireltoTheme.onSurfaceVariant
                                }
                            }
                        }

                        BrowseGrid {
                            id: grid
                            Layout.fillWidth: true
                            Layout.fillHeight: true
                            vm: vm
                            onOpen: (literal) => {
                                page.returnToGrid = !page.wide && grid.activeFocus
                                vm.openKanji(literal, page.wide)
                            }
                        }
                    }
                }
            }

            // Detail pane (wide layout only).
            Item {
                id: detailPane
                visible: page.wide
                x: gridPane.width + 24
                width: inner.width - x
                height: parent.height

                Column {
                    objectName: "browse.noSelection"
                    visible: vm.selectedLiteral === ""
                    anchors.centerIn: parent
                    width: Math.min(parent.width - 32, 320)
                    spacing: 12
                    Icon {
                        anchors.horizontalCenter: parent.horizontalCenter
                        name: "touch_app"
                        size: 40
                        color: MireltoTheme.onSurfaceVariant
                    }
                    Label {
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.WordWrap
                        text: "Tocca un kanji nella griglia per vedere la sua scheda."
                        color: MireltoTheme.onSurfaceVariant
                    }
                }
                // One pane per kanji: a new selection starts with a fresh view.
                Repeater {
                    model: page.wide && vm.selectedLiteral !== "" ? [vm.selectedLiteral] : []
                    delegate: KanjiDetailPane {
                        required property string modelData
                        objectName: "browse.detail." + modelData
                        width: detailPane.width
                        height: detailPane.height
                        literal: modelData
                    }
                }
            }
        }
    }
}

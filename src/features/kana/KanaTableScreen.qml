pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Mirelto

// The two syllabaries by section and row, each kana coloured by the learner's study status; a
// kana opens a panel with its animated strokes, its romaji, its status and its next review.
Page {
    id: page
    property var pageSpec: ({})
    objectName: "kana"
    background: Rectangle { color: MireltoTheme.background }
    Keys.onPressed: (event) => { if (reveal.scrollKey(event)) event.accepted = true }

    header: ScreenHeader {
        title: "Tabella dei kana"
        backKey: "kana.back"
        onBack: vm.back()
    }

    KanaTableVM {
        id: vm
        system: (page.pageSpec.params && page.pageSpec.params.system) || "hiragana"
    }


    Flickable {
        id: scroller
        objectName: "kana.scroll"
        anchors.fill: parent
        contentHeight: body.implicitHeight + 48
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        PageBody {
            id: body
            x: 16
            y: 8
            width: scroller.width - 32
            maxWidth: 760

            Column {
                width: parent.width
                spacing: 16

                Item {
                    width: parent.width
                    height: systemRow.y + systemRow.height
                    readonly property bool wraps: segments.implicitWidth + 12 + rules.implicitWidth > width
                    Row {
                        id: segments
                        objectName: "kana.system"
                        spacing: 6
                        KeyboardGroup.enabled: true
                        Repeater {
                            model: [{ name: "hiragana", label: "Hiragana" }, { name: "katakana", label: "Katakana" }]
                            delegate: AbstractButton {
                                id: seg
                                required property var modelData
                                required property int index
                                objectName: "kana.system." + modelData.name
                                readonly property bool chosen: vm.system === modelData.name
                                readonly property bool selected: chosen
                                focusPolicy: Qt.StrongFocus
                                implicitWidth: implicitContentWidth + 40
                                implicitHeight: 40
                                text: modelData.label
                                Accessible.role: Accessible.RadioButton
                                Accessible.checked: chosen
                                Accessible.name: modelData.label
                                Keys.onReturnPressed: seg.clicked()
                                Keys.onEnterPressed: seg.clicked()
                                onClicked: vm.system = modelData.name
                                contentItem: IconText {
                                    iconName: seg.chosen ? "check" : ""
                                    text: seg.text
                                    font.pixelSize: 14
                                    font.weight: Font.Medium
                                    color: seg.chosen ? MireltoTheme.onSecondaryContainer : MireltoTheme.onSurface
                                }
                                background: Rectangle {
                                    radius: 20
                                    color: seg.chosen ? MireltoTheme.secondaryContainer : "transparent"
                                    border.width: seg.visualFocus ? 2 : 1
                                    border.color: seg.visualFocus ? MireltoTheme.primary : MireltoTheme.outline
                                }
                            }
                        }
                    }
                    Item {
                        id: systemRow
                        y: parent.wraps ? segments.height + 8 : 0
                        width: parent.width
                        height: rules.implicitHeight
                        DailyOutlinedButton {
                            id: rules
                            objectName: "kana.rulesButton"
                            Keys.onReturnPressed: clicked()
                            Keys.onEnterPressed: clicked()
                            topInset: 0
                            bottomInset: 0
                            anchors.right: parent.wraps ? undefined : parent.right
                            text: "Regole"
                            iconName: "menu_book"
                            onClicked: vm.openRules()
                        }
                        readonly property bool wraps: parent.wraps
                    }
                }

                BusyIndicator {
                    anchors.horizontalCenter: parent.horizontalCenter
                    visible: vm.status === ScreenStatus.Loading
                    running: visible
                }
                Column {
                    visible: vm.status === ScreenStatus.Error
                    width: parent.width
                    spacing: 12
                    Label {
                        width: parent.width
                        wrapMode: Text.WordWrap
                        text: "Non è stato possibile caricare i progressi."
                        color: MireltoTheme.onSurface
                    }
                    DailyOutlinedButton {
                        objectName: "kana.retry"
                        Keys.onReturnPressed: clicked()
                        Keys.onEnterPressed: clicked()
                        text: "Riprova"
                        onClicked: vm.retry()
                    }
                }

                Column {
                    visible: vm.status === ScreenStatus.Data
                    width: parent.width
                    spacing: 0
                    KeyboardGroup.enabled: true
                    Repeater {
                        model: vm.status === ScreenStatus.Data ? vm.sections : []
                        delegate: Column {
                            id: section
                            required property var modelData
                            width: parent.width
                            spacing: 8
                            Label {
                                topPadding: 16
                                bottomPadding: 0
                                text: section.modelData.title
                                font.pixelSize: 16
                                font.weight: Font.Medium
                                color: MireltoTheme.onSurface
                            }
                            Repeater {
                                model: section.modelData.rows
                                delegate: Row {
                                    id: line
                                    required property var modelData
                                    width: section.width
                                    spacing: 8
                                    readonly property int columns: modelData.cells.length
                                    Repeater {
                                        model: line.modelData.cells
                                        delegate: Item {
                                            id: slot
                                            required property var modelData
                                            width: (line.width - 8 * (line.columns - 1)) / line.columns
                                            height: 74
                                            KanaCell {
                                                anchors.fill: parent
                                                visible: slot.modelData !== null && slot.modelData !== undefined
                                                entry: slot.modelData || ({})
                                                onOpen: panel.show(slot.modelData)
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
    }

    FocusReveal { id: reveal; flickable: scroller }
    KanaPanel { id: panel }
}

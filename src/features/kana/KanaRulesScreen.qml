pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Mirelto

// Five short rules for reading words written in kana, each with N5 words from the content.
Page {
    id: page
    property var pageSpec: ({})
    objectName: "kanaRules"
    background: Rectangle { color: MireltoTheme.background }
    Keys.onPressed: (event) => { if (reveal.scrollKey(event)) event.accepted = true }

    header: ScreenHeader {
        title: "Regole dei kana"
        backKey: "kana.rules.back"
        onBack: vm.back()
    }

    KanaRulesVM { id: vm }

    LoadingView {
        anchors.centerIn: parent
        visible: vm.status === ScreenStatus.Loading
    }
    ErrorView {
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 520)
        visible: vm.status === ScreenStatus.Error
        keyPrefix: "kana.rules.error"
        message: "Non è stato possibile caricare i contenuti."
        errorText: vm.errorText
        onRetry: vm.retry()
    }


    Flickable {
        id: scroller
        objectName: "kana.rules.scroll"
        anchors.fill: parent
        visible: vm.status === ScreenStatus.Data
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
                spacing: 0
                Label {
                    width: parent.width
                    wrapMode: Text.WordWrap
                    text: AppLocalizations.kanaRulesIntro
                    font.pixelSize: 15
                    color: MireltoTheme.onSurface
                }
                Item { width: 1; height: 16 }
                DailyOutlinedButton {
                    objectName: "kana.rulesReadWord"
                    Keys.onReturnPressed: clicked()
                    Keys.onEnterPressed: clicked()
                    text: AppLocalizations.kanaRulesReadWord
                    iconName: "sports_esports"
                    onClicked: vm.openReadWord()
                }
                Item { width: 1; height: 20 }
                Repeater {
                    model: vm.sections
                    delegate: Column {
                        id: section
                        required property var modelData
                        width: parent.width
                        spacing: 0
                        PaperCard {
                            objectName: "kana.rule." + section.modelData.topic
                            width: parent.width
                            title: section.modelData.title
                            Label {
                                width: parent.width
                                wrapMode: Text.WordWrap
                                text: section.modelData.body
                                font.pixelSize: 14
                                lineHeight: 1.15
                                color: MireltoTheme.onSurface
                            }
                            Label {
                                visible: section.modelData.examples.length === 0
                                topPadding: 12
                                text: "Esempi non disponibili."
                                font.pixelSize: 13
                                color: MireltoTheme.onSurfaceVariant
                            }
                            Repeater {
                                model: section.modelData.examples
                                delegate: Column {
                                    id: example
                                    required property var modelData
                                    objectName: "kana.rule.example." + section.modelData.topic + "." + modelData.form
                                    width: parent.width
                                    spacing: 0
                                    Item { width: 1; height: 14 }
                                    Rectangle { width: parent.width; height: 1; color: MireltoTheme.outlineVariant }
                                    Item { width: 1; height: 12 }
                                    Row {
                                        spacing: 12
                                        Label {
                                            id: formLabel
                                            text: example.modelData.form
                                            textFormat: Text.PlainText
                                            font.family: MireltoTheme.kanjiFamily
                                            font.pixelSize: MireltoDisplaySettings.kanjiSize(30)
                                            color: MireltoTheme.onSurface
                                        }
                                        Label {
                                            visible: example.modelData.romaji !== ""
                                            anchors.bottom: formLabel.bottom
                                            anchors.bottomMargin: 4 + (formLabel.height - formLabel.baselineOffset) / 2
                                            text: example.modelData.romaji
                                            textFormat: Text.PlainText
                                            font.pixelSize: 16
                                            font.weight: Font.Medium
                                            color: MireltoTheme.onSurfaceVariant
                                        }
                                    }
                                    Label {
                                        visible: example.modelData.written !== ""
                                        topPadding: 2
                                        text: "Forma scritta: " + example.modelData.written
                                        textFormat: Text.PlainText
                                        font.pixelSize: 13
                                        color: MireltoTheme.onSurfaceVariant
                                    }
                                    Item { width: 1; height: 6 }
                                    MeaningText {
                                        width: parent.width
                                        meanings: example.modelData.meanings
                                        english: example.modelData.english
                                        font.pixelSize: 14
                                    }
                                }
                            }
                        }
                        Item { width: 1; height: 16 }
                    }
                }
            }
        }
    }

    FocusReveal { id: reveal; flickable: scroller }
}

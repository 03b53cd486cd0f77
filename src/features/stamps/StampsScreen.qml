pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Mirelto

// The collection of earned stamps: a card per kana system (when kana are studied or were
// stamped) and per JLPT level, each with its seals; a seal opens its kanji or its kana table.
Page {
    id: page
    property var pageSpec: ({})
    objectName: "stamps"
    background: Rectangle { color: MireltoTheme.background }

    header: ScreenHeader {
        title: "Collezione"
        backKey: "stamps.back"
        onBack: vm.back()
    }

    StampsScreenVM { id: vm }

    LoadingView {
        anchors.centerIn: parent
        visible: vm.status === ScreenStatus.Loading
    }
    ErrorView {
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 520)
        visible: vm.status === ScreenStatus.Error
        keyPrefix: "stamps.error"
        message: "Non è stato possibile caricare i progressi."
        errorText: vm.errorText
        onRetry: vm.retry()
    }

    Flickable {
        id: emptyScroller
        objectName: "stamps.empty"
        anchors.fill: parent
        visible: vm.status === ScreenStatus.Empty
        contentHeight: emptyBody.y + emptyBody.implicitHeight + 48
        clip: true
        ScrollBar.vertical: ScrollBar {}

        PageBody {
            id: emptyBody
            x: 16
            // Centred on the page; a window too short for it scrolls from the top instead.
            y: Math.max(48, Math.round((emptyScroller.height - implicitHeight) / 2))
            width: emptyScroller.width - 32
            maxWidth: 900
            Column {
                width: parent.width
                spacing: 0
                StampSeal {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "ミ"
                    side: 128
                    glyphColor: MireltoTheme.surface
                    opacity: 0.28
                    Accessible.ignored: true
                }
                Item { width: 1; height: 28 }
                Label {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    text: "La collezione è ancora vuota"
                    font.pixelSize: 24
                    color: MireltoTheme.onSurface
                }
                Item { width: 1; height: 12 }
                Label {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    text: "Quando un kanji diventa consolidato grazie ai ripassi, ricevi un timbro hanko. Continua così: il primo timbro è più vicino di quanto pensi."
                    font.pixelSize: 15
                    color: MireltoTheme.onSurfaceVariant
                }
            }
        }
    }

    FocusReveal { flickable: scroller }

    Flickable {
        id: scroller
        objectName: "stamps.collection"
        anchors.fill: parent
        visible: vm.status === ScreenStatus.Data
        contentHeight: body.implicitHeight + 48
        clip: true
        ScrollBar.vertical: ScrollBar {}

        PageBody {
            id: body
            x: 16
            y: 24
            width: scroller.width - 32
            maxWidth: 900

            Column {
                width: parent.width
                spacing: 0

                PaperCard {
                    width: parent.width
                    Label {
                        width: parent.width
                        wrapMode: Text.WordWrap
                        text: "Ogni kanji che consolidi con il ripasso lascia un timbro hanko, e ogni riga di kana consolidata ha il suo. La collezione è permanente: i timbri restano anche se la stabilità scende."
                        font.pixelSize: 15
                        color: MireltoTheme.onSurface
                    }
                    Item { width: 1; height: 12 }
                    Label {
                        objectName: "stamps.total"
                        width: parent.width
                        wrapMode: Text.WordWrap
                        text: vm.totalText
                        font.pixelSize: 15
                        font.weight: Font.DemiBold
                        color: MireltoTheme.success
                    }
                }

                Column {
                    objectName: "stamps.kana"
                    visible: vm.kanaGroups.length > 0
                    width: parent.width
                    topPadding: 20
                    spacing: 16
                    Repeater {
                        model: vm.kanaGroups
                        delegate: StampGroupCard {
                            width: parent.width
                            onOpen: literal => vm.open(literal)
                        }
                    }
                }

                Column {
                    width: parent.width
                    topPadding: 20
                    spacing: 16
                    Repeater {
                        model: vm.levelGroups
                        delegate: StampGroupCard {
                            width: parent.width
                            onOpen: literal => vm.open(literal)
                        }
                    }
                }
            }
        }
    }
}

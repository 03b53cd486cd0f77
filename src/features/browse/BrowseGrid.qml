pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Mirelto

// The grid of kanji tiles (at most 132 px wide, 150 tall, 12 apart) with the footer of a
// further page. Arrow keys move across the tiles, Enter or Space opens the current one.
GridView {
    id: grid
    required property BrowseVM vm
    signal open(string literal)

    objectName: "browse.grid"
    Accessible.role: Accessible.List
    Accessible.name: "Kanji trovati"
    clip: true
    activeFocusOnTab: true
    keyNavigationEnabled: true
    boundsBehavior: Flickable.StopAtBounds
    readonly property int columns: Math.max(1, Math.ceil((width + 12) / (132 + 12)))
    cellWidth: Math.floor(width / columns)
    cellHeight: 150 + 12
    model: vm.tiles
    currentIndex: 0
    highlightFollowsCurrentItem: true
    ScrollBar.vertical: ScrollBar {}

    Keys.onReturnPressed: if (currentItem) grid.open(grid.vm.literalAt(currentIndex))
    Keys.onEnterPressed: if (currentItem) grid.open(grid.vm.literalAt(currentIndex))
    Keys.onSpacePressed: if (currentItem) grid.open(grid.vm.literalAt(currentIndex))

    // Further pages: near the end while scrolling, and after a frame while the tiles cannot
    // scroll yet (a tall window keeps loading until it can, or the results end).
    onContentYChanged: {
        if (contentHeight - (contentY + height) < 400) grid.vm.loadMore()
    }
    onCountChanged: refillLater.start()
    onHeightChanged: refillLater.start()
    // More columns mean fewer rows: a wider grid may no longer fill its height.
    onWidthChanged: refillLater.start()
    Component.onCompleted: refillLater.start()
    // Once this turn's layout has settled; repeated starts fold into one.
    Timer {
        id: refillLater
        interval: 0
        onTriggered: grid.refill()
    }
    function refill() {
        grid.vm.fillViewport(grid.contentHeight > grid.height + 1)
    }

    delegate: Item {
        id: cell
        required property string literal
        required property string meanings
        required property int level
        required property int index
        width: grid.cellWidth
        height: grid.cellHeight
        // The current cell holds the grid's focus; the ring goes around its tile.
        readonly property Item focusRingTarget: tile

        Rectangle {
            id: tile
            objectName: "browse.kanji." + cell.literal
            x: 6
            width: cell.width - 12
            height: 150
            radius: 14
            color: MireltoTheme.card
            border.width: grid.activeFocus && cell.GridView.isCurrentItem ? 2 : 1
            border.color: grid.activeFocus && cell.GridView.isCurrentItem ? MireltoTheme.primary
                                                                          : MireltoTheme.outlineVariant
            Accessible.role: Accessible.Button
            Accessible.name: AppLocalizations.semKanji(cell.literal)
            Accessible.onPressAction: grid.open(cell.literal)
            signal clicked()
            onClicked: {
                grid.currentIndex = cell.index
                grid.open(cell.literal)
            }

            Column {
                anchors.centerIn: parent
                width: parent.width - 16
                spacing: 4
                Label {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: cell.literal
                    textFormat: Text.PlainText
                    font.family: MireltoTheme.kanjiFamily
                    font.pixelSize: MireltoDisplaySettings.kanjiSize(42)
                    color: MireltoTheme.onSurface
                }
                Label {
                    id: meaningsLabel
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    objectName: "browse.meanings." + cell.literal
                    // The cut is made here, so that the second line ends with "…" also when it
                    // falls on a break between words, where the Text's own elision adds none.
                    readonly property string fullText: cell.meanings
                    text: Views.elideLines(cell.meanings, meaningsLabel.font, meaningsLabel.width, 2)
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    font.pixelSize: 12
                    color: MireltoTheme.onSurfaceVariant
                }
                Label {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: AppLocalizations.onboardingLevelOption(cell.level)
                    font.pixelSize: 11
                    font.weight: Font.DemiBold
                    color: MireltoTheme.primary
                }
            }
            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: tile.clicked()
            }
        }
    }

    // The footer comes from its own file: a component written here would be bound to this
    // file's context, which the view does not create its footer in. The grid owns the
    // component, so the garbage collector never takes it from under the view.
    footer: Qt.createComponent("BrowseGridFooter.qml", grid)
}

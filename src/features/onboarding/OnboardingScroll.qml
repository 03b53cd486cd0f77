import QtQuick
import QtQuick.Controls
import Mirelto

// A vertical scrolling column that brings the control holding the keyboard focus into view.
Flickable {
    id: flick
    default property alias content: inner.data
    property real bottomPadding: 24
    contentWidth: width
    contentHeight: inner.implicitHeight + bottomPadding
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar { policy: flick.contentHeight > flick.height ? ScrollBar.AsNeeded : ScrollBar.AlwaysOff }

    Column {
        id: inner
        width: flick.width
        spacing: 16
    }

    function reveal(item) {
        if (!item || flick.height <= 0) return
        let p = item
        while (p && p !== inner) p = p.parent
        if (!p) return
        const top = item.mapToItem(inner, 0, 0).y
        const bottom = top + item.height
        if (top < flick.contentY) flick.contentY = Math.max(0, top - 12)
        else if (bottom > flick.contentY + flick.height)
            flick.contentY = Math.min(Math.max(0, flick.contentHeight - flick.height), bottom - flick.height + 12)
    }
    Connections {
        target: flick.Window.window
        function onActiveFocusItemChanged() { flick.reveal(flick.Window.window.activeFocusItem) }
    }
}

import QtQuick

// Keeps the control that holds the keyboard focus in view inside a scrolling page: put one
// inside the page and point `flickable` at its Flickable. Tab then never leaves the focus below
// the fold, where a learner cannot see it.
QtObject {
    id: follower
    property Flickable flickable: null
    property real margin: 12

    function reveal(item) {
        const flick = follower.flickable
        if (!flick || !item || !flick.visible || flick.height <= 0) return
        const content = flick.contentItem
        let p = item
        while (p && p !== content) p = p.parent
        if (!p) return
        const top = item.mapToItem(content, 0, 0).y
        const bottom = top + item.height
        const maxY = Math.max(0, flick.contentHeight - flick.height)
        if (top < flick.contentY) flick.contentY = Math.max(0, top - follower.margin)
        else if (bottom > flick.contentY + flick.height)
            flick.contentY = Math.min(maxY, bottom - flick.height + follower.margin)
    }

    property Connections watcher: Connections {
        target: follower.flickable ? follower.flickable.Window.window : null
        function onActiveFocusItemChanged() {
            const w = follower.flickable.Window.window
            follower.reveal(w ? w.activeFocusItem : null)
        }
    }
}

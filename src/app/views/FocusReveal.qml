import QtQuick

// Keeps the control that holds the keyboard focus in view inside a scrolling page: when Tab (or
// any other move of the focus) lands on a control outside the visible part, the page scrolls to
// it, so the focus the learner follows never disappears below the fold.
//   FocusReveal { flickable: scroller }
Item {
    id: root
    required property Flickable flickable
    property real margin: 12
    visible: false

    function reveal(item) {
        const f = root.flickable
        if (!item || !f || !f.visible || f.height <= 0) return
        const content = f.contentItem
        let p = item
        while (p && p !== content) p = p.parent
        if (!p) return
        const top = item.mapToItem(content, 0, 0).y
        const bottom = top + item.height
        if (top < f.contentY) {
            f.contentY = Math.max(0, top - root.margin)
        } else if (bottom > f.contentY + f.height) {
            const most = Math.max(0, f.contentHeight - f.height)
            f.contentY = Math.min(most, Math.max(0, Math.min(top - root.margin, bottom - f.height + root.margin)))
        }
    }
    Connections {
        target: root.flickable ? root.flickable.Window.window : null
        function onActiveFocusItemChanged() {
            const w = root.flickable.Window.window
            if (w) root.reveal(w.activeFocusItem)
        }
    }
}

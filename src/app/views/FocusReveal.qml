import QtQuick

// Keeps the control that holds the keyboard focus in view inside a scrolling page: when Tab (or
// any other move of the focus) lands on a control outside the visible part, the page scrolls to
// it, so the focus the learner follows never disappears below the fold. `scrollKey` lets the
// arrow keys and PageUp/PageDown scroll the page, so text below the last control can be read
// by keyboard too.
//   FocusReveal { id: reveal; flickable: scroller }
//   Keys.onPressed: (event) => { if (reveal.scrollKey(event)) event.accepted = true }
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
    // Up and Down by a line, PageUp and PageDown by most of the visible height; true when the
    // key was one of them (and nothing held Ctrl or Alt).
    function scrollKey(event) {
        const f = root.flickable
        if (!f || !f.visible || (event.modifiers & (Qt.ControlModifier | Qt.AltModifier))) return false
        let delta = 0
        switch (event.key) {
        case Qt.Key_Down: delta = 48; break
        case Qt.Key_Up: delta = -48; break
        case Qt.Key_PageDown: delta = f.height * 0.9; break
        case Qt.Key_PageUp: delta = -f.height * 0.9; break
        default: return false
        }
        const most = Math.max(0, f.contentHeight - f.height)
        f.contentY = Math.max(0, Math.min(most, f.contentY + delta))
        return true
    }
    Connections {
        target: root.flickable ? root.flickable.Window.window : null
        function onActiveFocusItemChanged() {
            const w = root.flickable.Window.window
            if (w) root.reveal(w.activeFocusItem)
        }
    }
}

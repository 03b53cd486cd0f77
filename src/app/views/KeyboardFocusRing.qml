import QtQuick
import Mirelto

// The focus ring of whichever control holds the keyboard focus, for every control that draws no
// ring of its own: stock buttons, switches, check boxes, combo boxes, sliders, chips, tiles and
// text fields alike. It moves into the control (around its background, whose corner radius it
// follows) while the control shows keyboard focus; a text field shows it unless a click put the
// focus there. An item that stands for another one (a grid for its current tile) names it in
// `focusRingTarget`. One instance lives in the window.
FocusRing {
    id: ring
    property var window: null
    readonly property Item focusItem: window ? window.activeFocusItem : null
    readonly property Item wanted: targetFor(focusItem)
    shown: false
    z: 100
    // Applied once the focus has settled, when a control's own ring has had its turn to show.
    onWantedChanged: settle.restart()
    Timer {
        id: settle
        interval: 0
        onTriggered: ring.apply()
    }
    function apply() {
        const t = ring.wanted && !ring.drawsOwnRing(ring.focusItem) ? ring.wanted : null
        ring.parent = t
        ring.baseRadius = ring.radiusOf(t)
        ring.shown = t !== null
    }
    // The corner radius of any item that has one (a background of whatever type).
    function radiusOf(item) { return item && item.radius !== undefined ? item.radius : 4 }

    function drawsOwnRing(item) {
        if (!item) return false
        const layers = [item, item.background]
        for (let i = 0; i < layers.length; ++i) {
            const layer = layers[i]
            if (!layer || !layer.children) continue
            for (let j = 0; j < layer.children.length; ++j) {
                const c = layer.children[j]
                if (c !== ring && c.objectName === "focusRing" && c.shown === true) return true
            }
        }
        return false
    }
    function targetFor(item) {
        if (!item) return null
        if (item.focusRingTarget !== undefined) return item.focusRingTarget
        const textField = item.cursorPosition !== undefined && item.focusReason !== undefined
        const keyboard = textField ? item.focusReason !== Qt.MouseFocusReason : item.visualFocus === true
        if (!keyboard || drawsOwnRing(item)) return null
        return item.background ? item.background : item
    }
}

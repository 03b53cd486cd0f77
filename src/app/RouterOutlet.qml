import QtQuick
import QtQuick.Controls
import Mirelto

// Mirrors the router's page stack into a StackView: pages with the same key at the same place
// are kept, the rest is popped and pushed.
StackView {
    id: stack
    objectName: "router.outlet"
    property var keys: []

    function entries(pages, from) {
        const out = []
        for (let i = from; i < pages.length; ++i) {
            out.push(App.screenUrl(pages[i].qmlFile))
            out.push({ pageSpec: pages[i] })
        }
        return out
    }

    function sync() {
        const pages = App.router.pages()
        let common = 0
        while (common < keys.length && common < pages.length && keys[common] === pages[common].key)
            ++common
        if (common === 0) {
            if (depth === 0)
                push(entries(pages, 0), StackView.Immediate)
            else
                replace(null, entries(pages, 0))
        } else {
            if (common < depth)
                pop(get(common - 1, StackView.ForceLoad))
            if (common < pages.length)
                push(entries(pages, common))
        }
        keys = pages.map(p => p.key)
    }

    Connections {
        target: App.router
        function onChanged() { stack.sync() }
    }
    Component.onCompleted: sync()
}

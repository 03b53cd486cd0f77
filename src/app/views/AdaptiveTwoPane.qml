import QtQuick
import Mirelto

// Two panes side by side from `breakpoint` on (3 : 2, 32 apart, top-aligned); below it one
// column, the primary above the secondary, 24 apart, both full width.
// A pane is given either as a component, made here, or as an item made by the file that declares
// it and moved into its place here; the item form suits a file whose components are bound to it,
// which this Qt's Loader cannot make. Each pane item takes its place's width.
Item {
    id: root
    property Component primary
    property Component secondary
    property Item primaryItem
    property Item secondaryItem
    property real breakpoint: 900
    readonly property bool twoPanes: Views.twoPanes(width, breakpoint)
    implicitHeight: twoPanes ? Math.max(first.height, second.height)
                             : first.height + 24 + second.height

    Loader {
        id: first
        objectName: "twoPane.primary"
        sourceComponent: root.primary
        x: 0
        y: 0
        width: Views.primaryPaneWidth(root.width, root.breakpoint)
        height: item ? (item as Item).implicitHeight : (root.primaryItem?.implicitHeight ?? 0)
    }
    Loader {
        id: second
        objectName: "twoPane.secondary"
        sourceComponent: root.secondary
        x: root.twoPanes ? first.width + 32 : 0
        y: root.twoPanes ? 0 : first.height + 24
        width: Views.secondaryPaneWidth(root.width, root.breakpoint)
        height: item ? (item as Item).implicitHeight : (root.secondaryItem?.implicitHeight ?? 0)
    }
    Binding { target: root.primaryItem; property: "parent"; value: first }
    Binding { target: root.primaryItem; property: "width"; value: first.width }
    Binding { target: root.secondaryItem; property: "parent"; value: second }
    Binding { target: root.secondaryItem; property: "width"; value: second.width }
}

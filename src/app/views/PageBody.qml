import QtQuick
import Mirelto

// Places its content at the top centre, no wider than `maxWidth`.
Item {
    id: root
    property real maxWidth: 1100
    default property alias content: inner.data
    implicitHeight: inner.childrenRect.height
    Item {
        id: inner
        width: Views.pageBodyWidth(root.width, root.maxWidth)
        x: (root.width - width) / 2
        height: childrenRect.height
    }
}

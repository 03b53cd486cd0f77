pragma ComponentBehavior: Bound
import QtQuick
import Mirelto

// An open book: two pages and the spine between them.
Item {
    id: icon
    property real size: 48
    property color tone: MireltoTheme.onSurfaceVariant
    width: size
    height: size
    Repeater {
        model: 2
        delegate: Rectangle {
            required property int index
            x: index === 0 ? icon.size * 0.06 : icon.size * 0.52
            y: icon.size * 0.2
            width: icon.size * 0.42
            height: icon.size * 0.6
            radius: icon.size * 0.05
            color: "transparent"
            border.width: Math.max(2, icon.size * 0.06)
            border.color: icon.tone
            Column {
                anchors.centerIn: parent
                spacing: icon.size * 0.08
                Repeater {
                    model: 3
                    delegate: Rectangle {
                        width: icon.size * 0.22
                        height: Math.max(1, icon.size * 0.035)
                        color: icon.tone
                    }
                }
            }
        }
    }
}

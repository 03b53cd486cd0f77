import QtQuick
import Mirelto

// A jigsaw shape: a square with a knob on its top and on its right side.
Item {
    id: icon
    property real size: 48
    property color tone: MireltoTheme.onSurfaceVariant
    width: size
    height: size
    Rectangle {
        x: icon.size * 0.1
        y: icon.size * 0.28
        width: icon.size * 0.62
        height: icon.size * 0.62
        radius: icon.size * 0.08
        color: icon.tone
    }
    Rectangle {
        x: icon.size * 0.31
        y: icon.size * 0.1
        width: icon.size * 0.22
        height: icon.size * 0.22
        radius: width / 2
        color: icon.tone
    }
    Rectangle {
        x: icon.size * 0.68
        y: icon.size * 0.48
        width: icon.size * 0.22
        height: icon.size * 0.22
        radius: width / 2
        color: icon.tone
    }
}

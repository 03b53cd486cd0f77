import QtQuick
import Mirelto

// A visible ring around a control that has keyboard focus.
Rectangle {
    required property Item target
    anchors.fill: parent
    anchors.margins: -3
    radius: 17
    color: "transparent"
    border.width: 2
    border.color: MireltoTheme.primary
    visible: target.visualFocus
}

import QtQuick
import QtQuick.Templates as T
import Mirelto

// A visible ring around a control that has keyboard focus.
Rectangle {
    required property T.Control target
    anchors.fill: parent
    anchors.margins: -3
    radius: 17
    color: "transparent"
    border.width: 2
    border.color: MireltoTheme.primary
    visible: target.visualFocus
}

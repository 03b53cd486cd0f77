import QtQuick
import Mirelto

// The keyboard focus drawn around a control: a 2-pixel primary outline 3 pixels outside its
// shape. Placed inside a control's background, shown while the control has the visual (keyboard)
// focus, so a learner using Tab always sees where the focus went.
Rectangle {
    objectName: "focusRing"
    property bool shown: false
    // The corner radius of the shape it surrounds.
    property real baseRadius: 14
    anchors.fill: parent
    anchors.margins: -3
    radius: baseRadius + 3
    color: "transparent"
    border.width: 2
    border.color: MireltoTheme.primary
    visible: shown
}

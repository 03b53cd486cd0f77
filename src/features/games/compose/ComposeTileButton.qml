import QtQuick
import QtQuick.Controls
import Mirelto

// One 64 × 64 tile of the compose game, in the reserve or in a slot. Enter, Return and Space
// activate it; `removeRequested` comes from Backspace or Delete (used by filled slots).
Button {
    id: control
    property string tileText: ""
    property bool wrong: false
    property bool inSlot: false
    signal activated(bool byKeyboard)
    signal removeRequested()

    width: 64
    height: 64
    padding: 0
    topInset: 0
    bottomInset: 0
    leftInset: 0
    rightInset: 0
    focusPolicy: Qt.StrongFocus
    Accessible.name: tileText
    onClicked: control.activated(false)

    Keys.onPressed: (event) => {
        if (event.modifiers & (Qt.ControlModifier | Qt.AltModifier | Qt.MetaModifier)) return
        if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space) {
            event.accepted = true
            if (!event.isAutoRepeat) control.activated(true)
        } else if (event.key === Qt.Key_Backspace || event.key === Qt.Key_Delete) {
            event.accepted = true
            control.removeRequested()
        }
    }

    contentItem: Label {
        text: control.tileText
        textFormat: Text.PlainText
        font.family: MireltoTheme.kanjiFamily
        font.weight: Font.Normal
        font.pixelSize: MireltoDisplaySettings.kanjiSize(30)
        lineHeight: 1.05
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        color: MireltoTheme.onSurface
    }
    background: Rectangle {
        radius: 12
        color: control.wrong
               ? (MireltoTheme.dark ? Qt.rgba(0.55, 0.11, 0.09, 0.45) : Qt.rgba(0.98, 0.87, 0.86, 0.45))
               : MireltoTheme.surface
        border.width: control.wrong ? 2 : 1
        border.color: control.wrong ? MireltoTheme.error
                                    : (control.inSlot ? MireltoTheme.primary : MireltoTheme.outline)
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: MireltoTheme.primary
            opacity: control.pressed ? 0.12 : (control.hovered ? 0.06 : 0)
        }
        // The keyboard focus ring.
        Rectangle {
            anchors.fill: parent
            anchors.margins: -4
            radius: 15
            color: "transparent"
            border.width: 2
            border.color: MireltoTheme.primary
            visible: control.visualFocus
        }
    }
}

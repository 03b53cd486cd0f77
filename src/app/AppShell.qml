import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Mirelto

// What the window holds below its splash: the router's pages and the window-wide helpers (the
// shared tooltip, the pop-up motion, the focus ring, the snack bar).
Item {
    id: shell
    objectName: "app.shell"

    // The style's colours are the window's: pop-ups take their style from their window, not from
    // the item that opens them. They are set here, with the shell, so that the style loads after
    // the first frame, and before any pop-up exists.
    readonly property QtObject windowStyle: Window.window ? Window.window.Material : null
    Binding { target: shell.windowStyle; property: "theme"; value: MireltoTheme.dark ? Material.Dark : Material.Light }
    Binding { target: shell.windowStyle; property: "primary"; value: MireltoTheme.primary }
    Binding { target: shell.windowStyle; property: "accent"; value: MireltoTheme.primary }
    Binding { target: shell.windowStyle; property: "background"; value: MireltoTheme.background }
    Binding { target: shell.windowStyle; property: "foreground"; value: MireltoTheme.onSurface }

    // Every control's tooltip is one shared instance. The window's on-surface foreground would
    // reach it too and write dark text on its dark background, so it takes the inverse pair; its
    // texts may name content, so they are plain text.
    Item {
        id: toolTipLook
        visible: false
        Component.onCompleted: {
            const tip = toolTipLook.ToolTip.toolTip
            tip.contentItem.textFormat = Text.PlainText
            tip.contentItem.color = Qt.binding(() => MireltoTheme.onInverseSurface)
            tip.background.color = Qt.binding(() => MireltoTheme.inverseSurface)
        }
    }

    // Every pop-up opens and closes following the reduce-animations choice.
    PopupMotion {
        overlay: shell.Overlay.overlay
        reduced: MireltoDisplaySettings.reduceAnimations
    }

    RouterOutlet {
        anchors.fill: parent
    }

    // Enter on a focused push button presses it, as Space does, on every screen: a key the
    // screen or the control has not used itself ends here. Switches and check boxes keep Space
    // alone, so that Enter never flips a setting by surprise.
    Keys.onPressed: (event) => {
        if (event.key !== Qt.Key_Return && event.key !== Qt.Key_Enter) return
        const item = shell.Window.window ? shell.Window.window.activeFocusItem : null
        if (item && typeof item.clicked === "function" && typeof item.toggle === "function"
                && !item.checkable && item.enabled && item.visible) {
            item.clicked()
            event.accepted = true
        }
    }

    // Every control that takes the keyboard focus shows it.
    KeyboardFocusRing { window: shell.Window.window }

    SnackBarHost {
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 24
    }
}

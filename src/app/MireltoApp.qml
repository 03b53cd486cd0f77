import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Mirelto

ApplicationWindow {
    id: window
    objectName: "app.window"
    width: 1100
    height: 760
    minimumWidth: 360
    minimumHeight: 480
    visible: true
    title: AppLocalizations.title

    Material.theme: MireltoTheme.dark ? Material.Dark : Material.Light
    Material.primary: MireltoTheme.primary
    Material.accent: MireltoTheme.primary
    Material.background: MireltoTheme.background
    Material.foreground: MireltoTheme.onSurface
    font.family: MireltoTheme.uiFamily
    color: MireltoTheme.background
    // Italian dates and numbers in every control. Set once the window is complete: the linter
    // knows no QML type for a locale, so a binding to it could not be checked.
    Component.onCompleted: window.locale = Qt.locale("it_IT")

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
        overlay: window.Overlay.overlay
        reduced: MireltoDisplaySettings.reduceAnimations
    }

    property bool firstFrameSeen: false
    onFrameSwapped: {
        if (!firstFrameSeen) {
            firstFrameSeen = true
            App.firstFrameShown()
        }
    }

    // The first frame is this splash, in plain Qt Quick items laid out as the bootstrap page lays
    // out its own: the screens and their controls load behind it and take its place unnoticed.
    Item {
        objectName: "app.splash"
        anchors.fill: parent
        visible: outlet.status !== Loader.Ready
        Column {
            anchors.centerIn: parent
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: "ミレルト"
                font.family: MireltoTheme.kanjiFamily
                font.pixelSize: MireltoDisplaySettings.kanjiSize(96)
                lineHeight: 1.05
                color: MireltoTheme.onSurface
            }
            Item { width: 1; height: 12 }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: "Mirelto"
                font.family: MireltoTheme.uiFamily
                font.pixelSize: 22
                font.weight: Font.DemiBold
                font.letterSpacing: 2.0
                color: MireltoTheme.onSurface
            }
            Item { width: 1; height: 32 }
            Item { width: 32; height: 32 }  // where the busy indicator turns
        }
    }

    // The day's screen is loaded while the databases open, so that showing it costs only its
    // creation.
    property var todayScreen: null

    Loader {
        id: outlet
        anchors.fill: parent
        asynchronous: true
        // Enter on a focused push button presses it, as Space does, on every screen: a key the
        // screen or the control has not used itself ends here. Switches and check boxes keep
        // Space alone, so that Enter never flips a setting by surprise.
        Keys.onPressed: (event) => {
            if (event.key !== Qt.Key_Return && event.key !== Qt.Key_Enter) return
            const item = window.activeFocusItem
            if (item && typeof item.clicked === "function" && typeof item.toggle === "function"
                    && !item.checkable && item.enabled && item.visible) {
                item.clicked()
                event.accepted = true
            }
        }
        onLoaded: window.todayScreen = Qt.createComponent(App.screenUrl("TodayScreen.qml"), Component.Asynchronous)
        sourceComponent: Component {
            RouterOutlet { }
        }
    }

    // Every control that takes the keyboard focus shows it.
    KeyboardFocusRing { window: window }

    SnackBarHost {
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 24
    }
}

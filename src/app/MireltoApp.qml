import QtQuick
import QtQuick.Templates as T
import Mirelto

// The window. Its first frame is the splash below, in plain Qt Quick items; the shell (the
// screens with their controls, the window-wide helpers and the style's colours) is compiled
// meanwhile off the interface thread and takes the splash's place. The window is the style-less
// application window: the style's own adds only a background colour, which this one sets itself,
// and loading it would load the controls before the first frame.
T.ApplicationWindow {
    id: window
    objectName: "app.window"
    width: 1100
    height: 760
    minimumWidth: 360
    minimumHeight: 480
    visible: true
    title: AppLocalizations.title

    font.family: MireltoTheme.uiFamily
    color: MireltoTheme.background
    // Italian dates and numbers in every control. Set once the window is complete: the linter
    // knows no QML type for a locale, so a binding to it could not be checked. The settings (and
    // with them both databases) start loading now, on their workers, while the first frame is
    // drawn.
    Component.onCompleted: {
        window.locale = Qt.locale("it_IT")
        App.windowCreated()
        window.shellType = Qt.createComponent(App.screenUrl("AppShell.qml"), Component.Asynchronous)
        window.todayScreen = Qt.createComponent(App.screenUrl("TodayScreen.qml"), Component.Asynchronous)
    }

    // The shell and the day's screen are compiled off the interface thread while the first frame
    // is prepared and the databases open; the shell is made as soon as the splash's frame is
    // fixed, and showing the day costs only its creation.
    property bool firstFrameSeen: false
    property bool firstFrameFixed: false
    property var shellType: null
    property var todayScreen: null
    // The first frame's scene is fixed once it has been synchronised: the shell is made in one go
    // while the render thread draws that frame, and shows in a later one.
    onAfterSynchronizing: {
        if (!firstFrameFixed) firstFrameFixedLater.start()
    }
    Timer {
        id: firstFrameFixedLater
        interval: 0
        onTriggered: window.firstFrameFixed = true
    }
    onFrameSwapped: {
        if (!firstFrameSeen) {
            firstFrameSeen = true
            App.firstFrameShown()
        }
    }

    // The first frame, laid out as the bootstrap page lays out its own, so that the shell takes
    // its place unnoticed.
    Item {
        objectName: "app.splash"
        anchors.fill: parent
        visible: shell.status !== Loader.Ready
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

    Loader {
        id: shell
        anchors.fill: parent
        // Asked for once the splash's frame is fixed: made sooner, it would hold up that frame;
        // made in slices, it would take a frame's turn each time.
        source: window.firstFrameFixed ? App.screenUrl("AppShell.qml") : ""
    }
}

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Mirelto

// The welcome: the name, a line of greeting and the start.
OnboardingScroll {
    id: welcome
    required property OnboardingVM vm
    function focusFirst() { startButton.forceActiveFocus(Qt.TabFocusReason) }
    Item { width: 1; height: Math.max(24, (welcome.height - welcomeColumn.implicitHeight) / 2 - 24) }
    ColumnLayout {
        id: welcomeColumn
        width: Math.min(welcome.width - 48, 620)
        anchors.horizontalCenter: parent ? parent.horizontalCenter : undefined
        spacing: 20
        Label {
            Layout.alignment: Qt.AlignHCenter
            text: "ミレルト"
            font.family: MireltoTheme.kanjiFamily
            font.pixelSize: MireltoDisplaySettings.kanjiSize(96)
            color: MireltoTheme.onSurface
            Accessible.name: "Mirelto"
        }
        Label {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: "Ti diamo il benvenuto in Mirelto"
            font.pixelSize: 28
            font.weight: Font.DemiBold
            color: MireltoTheme.onSurface
            Accessible.role: Accessible.Heading
        }
        Label {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: "Un po' di giapponese ogni giorno, con calma. Sotto il gioco c'è un ripasso che si adatta a te."
            font.pixelSize: 16
            lineHeight: 1.2
            color: MireltoTheme.onSurfaceVariant
        }
        FilledButton {
            id: startButton
            objectName: "onboarding.start"
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 8
            text: "Iniziamo"
            onClicked: welcome.vm.start()
        }
    }
}

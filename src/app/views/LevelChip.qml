import QtQuick
import QtQuick.Controls
import Mirelto

// A compact chip "N" + level.
Rectangle {
    property int level: 5
    radius: 10
    color: MireltoTheme.surface
    border.width: 1
    border.color: MireltoTheme.outlineVariant
    implicitWidth: label.implicitWidth + 16
    implicitHeight: label.implicitHeight + 6
    Label {
        id: label
        anchors.centerIn: parent
        text: AppLocalizations.onboardingLevelChip(parent.level)
        font.pixelSize: 13
        font.weight: Font.DemiBold
        color: MireltoTheme.onSurface
    }
}

pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Mirelto

// The known-kanji grid: the test's result, a level chip per level and the kanji to mark.
OnboardingStepLayout {
    id: grid
    required property OnboardingVM vm
    title: "Segna i kanji che conosci"
    backEnabled: !grid.vm.saving
    onBack: grid.vm.back()
    function focusFirst() {
        if (levelChips.count > 0) levelChips.itemAt(0).forceActiveFocus(Qt.TabFocusReason)
    }
    ColumnLayout {
        anchors.fill: parent
        spacing: 10
        Label {
            Layout.fillWidth: true
            wrapMode: Text.WordWrap
            text: "Tocca i kanji che conosci già. I kanji segnati entreranno nel ripasso con un programma leggero."
            font.pixelSize: 15
            color: MireltoTheme.onSurfaceVariant
        }
        Label {
            Layout.fillWidth: true
            visible: grid.vm.testSkipped
            wrapMode: Text.WordWrap
            text: "Test saltato: puoi segnare i kanji noti nella griglia."
            font.pixelSize: 14
            color: MireltoTheme.onSurface
        }
        Flow {
            Layout.fillWidth: true
            visible: grid.vm.resultLines.length > 0
            spacing: 8
            Repeater {
                model: grid.vm.resultLines
                delegate: Rectangle {
                    required property string modelData
                    radius: 8
                    color: MireltoTheme.surface
                    border.width: 1
                    border.color: MireltoTheme.outlineVariant
                    implicitWidth: chipText.implicitWidth + 20
                    implicitHeight: chipText.implicitHeight + 10
                    Label {
                        id: chipText
                        anchors.centerIn: parent
                        text: parent.modelData
                        font.pixelSize: 13
                        color: MireltoTheme.onSurface
                    }
                }
            }
        }
        Label {
            objectName: "onboarding.gridCount"
            Layout.fillWidth: true
            text: grid.vm.gridCount
            font.pixelSize: 16
            font.weight: Font.DemiBold
            color: MireltoTheme.onSurface
        }
        Label {
            Layout.fillWidth: true
            wrapMode: Text.WordWrap
            text: "Tocca un kanji per segnarlo come conosciuto."
            font.pixelSize: 13
            color: MireltoTheme.onSurfaceVariant
        }
        Flow {
            Layout.fillWidth: true
            spacing: 8
            KeyboardGroup.enabled: true
            Repeater {
                id: levelChips
                model: grid.vm.gridLevels
                delegate: AbstractButton {
                    id: chip
                    required property var modelData
                    readonly property bool selected: grid.vm.gridLevel === modelData
                    objectName: "onboarding.grid.level." + modelData
                    implicitWidth: chip.contentItem.implicitWidth + (selected ? 44 : 28)
                    implicitHeight: 36
                    Accessible.role: Accessible.RadioButton
                    Accessible.name: "Livello N" + chip.modelData
                    Accessible.checkable: true
                    Accessible.checked: selected
                    onClicked: grid.vm.chooseGridLevel(modelData)
                    background: Rectangle {
                        radius: 8
                        color: chip.selected ? MireltoTheme.secondaryContainer : "transparent"
                        border.width: chip.visualFocus ? 2 : 1
                        border.color: chip.visualFocus ? MireltoTheme.primary : MireltoTheme.outline
                    }
                    contentItem: IconText {
                        iconName: chip.selected ? "check" : ""
                        text: "N" + chip.modelData
                        font.pixelSize: 14
                        font.weight: Font.DemiBold
                        color: chip.selected ? MireltoTheme.onSecondaryContainer : MireltoTheme.onSurface
                    }
                }
            }
        }
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.minimumHeight: 120
            LoadingView {
                anchors.centerIn: parent
                visible: grid.vm.gridLoading
            }
            OnboardingScroll {
                id: gridScroll
                anchors.fill: parent
                visible: !grid.vm.gridLoading
                bottomPadding: 8
                Flow {
                    id: kanjiFlow
                    width: parent.width - 12
                    spacing: 8
                    KeyboardGroup.enabled: true
                    readonly property real tileWidth: grid.vm.tileWidth(width, 72, 8)
                    Repeater {
                        model: grid.vm.gridLiterals
                        delegate: OnboardingKanjiTile {
                            required property string modelData
                            objectName: "onboarding.grid.kanji." + modelData
                            width: kanjiFlow.tileWidth
                            height: kanjiFlow.tileWidth
                            showState: false
                            literal: modelData
                            known: grid.vm.revision >= 0 && grid.vm.isGridKnown(modelData)
                            onClicked: grid.vm.toggleGrid(modelData)
                        }
                    }
                }
            }
        }
        FilledButton {
            objectName: "onboarding.gridFinish"
            Layout.bottomMargin: 16
            text: "Inizia la sfida"
            enabled: !grid.vm.saving
            onClicked: grid.vm.finish()
        }
    }
}

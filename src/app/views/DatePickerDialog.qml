pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Mirelto

// DatePickerDialog: a modal calendar for picking one day, Italian names, weeks from Monday.
//
// Dates are ISO texts ("2027-01-14") both ways, so no time zone can move a day.
//   property string helpText      the line above the chosen date (e.g. what the date is for)
//   property string minimumDate   first selectable day ("" leaves that side open)
//   property string maximumDate   last selectable day ("" leaves that side open)
//   property string initialDate   the day selected on opening; brought into the bounds, so the
//                                 dialog opens even when a stored date lies outside them
//   property string todayDate     the day marked as today (the system's date when "")
//   property string keyPrefix     objectName prefix of the controls (default "datePicker"):
//                                 <prefix>.grid, .previousMonth, .nextMonth, .cancel, .ok,
//                                 .day.<ISO date>
//   readonly property string selectedDate   the day selected now
//   signal accepted(string date)  "OK" or Enter: the selected day; the dialog closes
//   signal rejected()             "Annulla", Esc or a press outside: nothing chosen; the dialog
//                                 closes
//   open()                        shows the dialog on initialDate
// Keys: arrows move the day (up and down by a week), PageUp/PageDown the month, Enter
// confirms, Esc cancels; Tab reaches the month arrows and the two buttons.
Popup {
    id: root
    property string helpText: ""
    property string minimumDate: ""
    property string maximumDate: ""
    property string initialDate: ""
    property string todayDate: ""
    property string keyPrefix: "datePicker"
    readonly property string selectedDate: picker.selectedDate
    signal accepted(string date)
    signal rejected()

    modal: true
    focus: true
    // A press outside dismisses the dialog like "Annulla" (Esc is handled with the other keys).
    closePolicy: Popup.CloseOnPressOutside
    // The page behind dims to black in both themes (the style's own dimmer turns light in the dark
    // theme and washes the page out).
    Overlay.modal: Rectangle {
        objectName: root.keyPrefix + ".barrier"
        color: Qt.rgba(0, 0, 0, 0.54)
    }
    // Whether the dialog's ending (accepted or rejected) has been told for this opening.
    property bool settled: true
    // The opening and closing of the dialog follow the reduce-animations choice like every other
    // animation (reading the flag ties the durations to its changes).
    enter: Transition {
        NumberAnimation {
            property: "opacity"; from: 0; to: 1
            duration: MireltoDisplaySettings.reduceAnimations !== undefined ? MireltoDisplaySettings.animationDuration(150) : 0
        }
        NumberAnimation {
            property: "scale"; from: 0.9; to: 1; easing.type: Easing.OutQuint
            duration: MireltoDisplaySettings.reduceAnimations !== undefined ? MireltoDisplaySettings.animationDuration(220) : 0
        }
    }
    exit: Transition {
        NumberAnimation {
            property: "opacity"; from: 1; to: 0
            duration: MireltoDisplaySettings.reduceAnimations !== undefined ? MireltoDisplaySettings.animationDuration(150) : 0
        }
    }
    anchors.centerIn: Overlay.overlay
    width: Math.min(360, Overlay.overlay ? Overlay.overlay.width - 32 : 360)
    padding: 0

    DatePickerModel {
        id: picker
        minimumDate: root.minimumDate
        maximumDate: root.maximumDate
        todayDate: root.todayDate
    }

    onAboutToShow: {
        settled = false
        picker.reset(root.initialDate)
    }
    onOpened: grid.forceActiveFocus()
    onClosed: if (!settled) {
        settled = true
        rejected()
    }

    function confirm() {
        const chosen = picker.selectedDate
        settled = true
        close()
        accepted(chosen)
    }
    function cancel() {
        settled = true
        close()
        rejected()
    }

    background: Rectangle {
        radius: 28
        color: MireltoTheme.card
        border.width: 1
        border.color: MireltoTheme.outlineVariant
    }

    // The body is the popup's one content child, which gives the popup its size, rather than its
    // contentItem: a contentItem is built deferred, and the grid inside it is reached by id on
    // opening.
    FocusScope {
        anchors.fill: parent
        implicitHeight: column.implicitHeight + 48
        implicitWidth: 360
        Accessible.role: Accessible.Dialog
        Accessible.name: root.helpText !== "" ? root.helpText : "Scegli la data"
        Keys.onPressed: (event) => {
            switch (event.key) {
            case Qt.Key_Left: picker.moveDays(-1); break
            case Qt.Key_Right: picker.moveDays(1); break
            case Qt.Key_Up: picker.moveDays(-7); break
            case Qt.Key_Down: picker.moveDays(7); break
            case Qt.Key_PageUp: picker.moveMonths(-1); break
            case Qt.Key_PageDown: picker.moveMonths(1); break
            case Qt.Key_Return:
            case Qt.Key_Enter:
                if (cancelButton.activeFocus) root.cancel()
                else root.confirm()
                break
            case Qt.Key_Escape: root.cancel(); break
            default: return
            }
            event.accepted = true
        }

        ColumnLayout {
            id: column
            x: 24
            y: 24
            width: parent.width - 48
            spacing: 8

            Label {
                Layout.fillWidth: true
                visible: root.helpText !== ""
                text: root.helpText
                wrapMode: Text.WordWrap
                font.pixelSize: 14
                color: MireltoTheme.onSurfaceVariant
            }
            Label {
                Layout.fillWidth: true
                objectName: root.keyPrefix + ".headline"
                text: picker.headline
                font.pixelSize: 28
                color: MireltoTheme.onSurface
            }
            Rectangle {
                Layout.fillWidth: true
                Layout.topMargin: 4
                height: 1
                color: MireltoTheme.outlineVariant
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 4
                Label {
                    Layout.fillWidth: true
                    objectName: root.keyPrefix + ".month"
                    text: picker.monthTitle
                    font.pixelSize: 15
                    font.weight: Font.DemiBold
                    color: MireltoTheme.onSurface
                }
                ToolButton {
                    objectName: root.keyPrefix + ".previousMonth"
                    // Enter on a focused arrow turns the month; it does not confirm the dialog.
                    Keys.onReturnPressed: clicked()
                    Keys.onEnterPressed: clicked()
                    contentItem: Icon { name: "chevron_left"; size: 24; color: parent.enabled ? MireltoTheme.onSurface : MireltoTheme.onSurfaceVariant }
                    enabled: picker.canGoBack
                    Accessible.name: "Mese precedente"
                    ToolTip.visible: hovered
                    ToolTip.text: "Mese precedente"
                    FocusRing { shown: parent.visualFocus; anchors.margins: 2; baseRadius: parent.width / 2 - 5 }
                    onClicked: picker.moveMonths(-1)
                }
                ToolButton {
                    objectName: root.keyPrefix + ".nextMonth"
                    // Enter on a focused arrow turns the month; it does not confirm the dialog.
                    Keys.onReturnPressed: clicked()
                    Keys.onEnterPressed: clicked()
                    contentItem: Icon { name: "chevron_right"; size: 24; color: parent.enabled ? MireltoTheme.onSurface : MireltoTheme.onSurfaceVariant }
                    enabled: picker.canGoForward
                    Accessible.name: "Mese successivo"
                    ToolTip.visible: hovered
                    ToolTip.text: "Mese successivo"
                    FocusRing { shown: parent.visualFocus; anchors.margins: 2; baseRadius: parent.width / 2 - 5 }
                    onClicked: picker.moveMonths(1)
                }
            }
            // Italian day names, weeks from Monday; each name is as wide as a day's column.
            Row {
                Layout.fillWidth: true
                spacing: grid.spacing
                Repeater {
                    model: picker.weekdayNames
                    delegate: Label {
                        required property string modelData
                        width: grid.cellWidth
                        text: modelData
                        horizontalAlignment: Text.AlignHCenter
                        font.pixelSize: 12
                        color: MireltoTheme.onSurfaceVariant
                    }
                }
            }
            Grid {
                id: grid
                objectName: root.keyPrefix + ".grid"
                readonly property real cellWidth: (width - (columns - 1) * spacing) / columns
                Layout.fillWidth: true
                columns: 7
                spacing: 2
                focus: true
                activeFocusOnTab: true
                Accessible.role: Accessible.Table
                Accessible.name: picker.monthTitle
                Accessible.description: picker.headline
                Repeater {
                    model: picker.days
                    delegate: AbstractButton {
                        id: cell
                        required property int day
                        required property string isoDate
                        required property bool inMonth
                        required property bool today
                        required property bool selected
                        required property bool selectable
                        objectName: root.keyPrefix + ".day." + isoDate
                        // Days of the months around keep their places (hidden, not removed): the
                        // grid lays its cells out in order, so a removed one would shift every day
                        // after it under the wrong weekday.
                        opacity: inMonth ? 1 : 0
                        Accessible.ignored: !inMonth
                        enabled: selectable
                        focusPolicy: Qt.NoFocus
                        width: grid.cellWidth
                        height: 40
                        Accessible.name: day
                        Accessible.checkable: true
                        Accessible.checked: selected
                        onClicked: picker.selectDate(isoDate)
                        onDoubleClicked: if (picker.selectDate(isoDate)) root.confirm()
                        background: Rectangle {
                            anchors.centerIn: parent
                            width: Math.min(parent.width, parent.height, 40)
                            height: width
                            radius: width / 2
                            color: cell.selected ? MireltoTheme.primary
                                                 : (cell.hovered && cell.enabled ? MireltoTheme.primaryContainer
                                                                                 : "transparent")
                            border.width: cell.today && !cell.selected ? 1 : (cell.selected && grid.activeFocus ? 2 : 0)
                            border.color: cell.selected ? MireltoTheme.onSurface : MireltoTheme.primary
                        }
                        contentItem: Label {
                            text: cell.day
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            font.pixelSize: 14
                            color: cell.selected ? MireltoTheme.onPrimary
                                                 : (!cell.enabled ? MireltoTheme.outline
                                                                  : (cell.today ? MireltoTheme.primary
                                                                                : MireltoTheme.onSurface))
                        }
                    }
                }
            }
            RowLayout {
                Layout.fillWidth: true
                Layout.topMargin: 4
                spacing: 8
                Item { Layout.fillWidth: true }
                Button {
                    id: cancelButton
                    objectName: root.keyPrefix + ".cancel"
                    Material.foreground: MireltoTheme.primary
                    text: "Annulla"
                    Accessible.name: "Annulla la scelta della data"
                    flat: true
                    font.capitalization: Font.MixedCase
                    Keys.onReturnPressed: root.cancel()
                    Keys.onEnterPressed: root.cancel()
                    onClicked: root.cancel()
                }
                Button {
                    id: okButton
                    objectName: root.keyPrefix + ".ok"
                    Material.foreground: MireltoTheme.primary
                    text: "OK"
                    Accessible.name: "Conferma la data"
                    flat: true
                    font.capitalization: Font.MixedCase
                    Keys.onReturnPressed: root.confirm()
                    Keys.onEnterPressed: root.confirm()
                    onClicked: root.confirm()
                }
            }
        }
    }
}

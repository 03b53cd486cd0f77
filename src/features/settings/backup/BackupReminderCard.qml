import QtQuick

// The backup reminder: shown only when a reminder is due. The reminder's rule is not wired
// yet, so the card stays empty.
Item {
    visible: false
    implicitHeight: 0
}

import QtQuick

// The update banner: shown only when a newer release that the learner has not ignored is
// available. No release check runs yet, so there is never one to announce.
Item {
    property bool offerIgnore: true
    property bool fallbackToLast: false
    visible: false
    implicitHeight: 0
}

#pragma once

// The state a screen shows its data in, shared by every screen's view model so that QML
// compares members (`vm.status === ScreenStatus.Data`) and a misspelt one fails the lint.

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace mirelto {
namespace screen_status {
Q_NAMESPACE
QML_NAMED_ELEMENT(ScreenStatus)

enum class Status {
    Loading,   // nothing to show yet
    Data,      // the data is shown
    Error,     // reading failed; the screen offers a retry
    Empty,     // read, but there is nothing to show
    NotFound,  // the item asked for does not exist
};
Q_ENUM_NS(Status)

}  // namespace screen_status

using ScreenStatus = screen_status::Status;

}  // namespace mirelto

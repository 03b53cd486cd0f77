#include "app/screen_warm_up.h"

#include <QHash>

namespace mirelto {

namespace {
QHash<QString, ScreenWarmUp> &warmUps() {
    static QHash<QString, ScreenWarmUp> registry;
    return registry;
}
}  // namespace

bool registerScreenWarmUp(const QString &location, ScreenWarmUp warmUp) {
    warmUps().insert(location, std::move(warmUp));
    return true;
}

WarmUpHolder warmUpScreen(const QString &location, rx::Container &container) {
    const auto it = warmUps().constFind(location);
    if (it == warmUps().constEnd() || !*it) return {};
    return (*it)(container);
}

}  // namespace mirelto

/*
 * Keeps one process-wide table of warm-up functions by screen location.
 */
#include "app/screen_warm_up.h"

#include <QHash>

namespace mirelto {

namespace {
// Created on first use, so registrations made during static initialization work too.
QHash<QString, ScreenWarmUp> &warmUps() {
    static QHash<QString, ScreenWarmUp> registry;
    return registry;
}
}  // namespace

void registerScreenWarmUp(const QString &location, ScreenWarmUp warmUp) {
    if (warmUp) warmUps().insert(location, std::move(warmUp));
    else warmUps().remove(location);
}

WarmUpHolder warmUpScreen(const QString &location, rx::Container &container) {
    const auto it = warmUps().constFind(location);
    // An unknown location is normal and starts nothing.
    if (it == warmUps().constEnd()) return {};
    return (*it)(container);
}

}  // namespace mirelto

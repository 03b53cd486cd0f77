#pragma once

#include "app/rx/rx.h"

#include <QString>

#include <functional>
#include <memory>

namespace mirelto {

// What a screen reads first, started before the screen exists. A feature registers one for the
// location of its screen; the host starts it as soon as it knows where the bootstrap will lead,
// so that the screen's first frame shows its content rather than its loading state. The holder
// it returns keeps the values alive (auto-disposed providers included) until it is dropped.
using WarmUpHolder = std::shared_ptr<void>;
using ScreenWarmUp = std::function<WarmUpHolder(rx::Container &)>;

// Registers the warm-up of the screen at `location` (the last registration of a location holds;
// an empty function removes it).
void registerScreenWarmUp(const QString &location, ScreenWarmUp warmUp);

// Starts the warm-up of `location`; an empty holder when none is registered.
WarmUpHolder warmUpScreen(const QString &location, rx::Container &container);

}  // namespace mirelto

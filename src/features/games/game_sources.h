#pragma once

// The question sources that walk the learner's cards in passes (the kanji intruder's and the
// compose game's) are kept alive between rounds and don't follow the settings, so that a setting
// changed mid-pass (the theme, the animations) neither reshuffles the pass nor starts it over.
// Whoever replaces the cards (a backup import, a reset, a finished onboarding) calls this.

#include "app/rx/rx.h"

namespace mirelto {

void invalidateGameSources(rx::Container &container);

}  // namespace mirelto

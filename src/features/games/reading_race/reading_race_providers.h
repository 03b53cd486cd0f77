#pragma once

// The reading race's providers: its question source, kept alive across rounds (its pools,
// cursors and irregular credit carry over) and rebuilt with every change of the settings (a new
// target level, a backup import, a reset, a new onboarding).

#include "app/rx/rx.h"
#include "features/games/reading_race/reading_race_source.h"

#include <memory>

namespace mirelto {

extern const rx::FutureProvider<std::shared_ptr<ReadingRaceQuestionSource>> readingRaceSourceProvider;

}  // namespace mirelto

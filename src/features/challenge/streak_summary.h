#pragma once

// The learner's study streak for the streak card: every study day through the streak rules,
// with the days a jolly covered written back to the store.

#include "app/rx/rx.h"
#include "domain/streaks.h"

namespace mirelto {

extern const rx::FutureProvider<StreakSummary> streakSummaryProvider;

}  // namespace mirelto

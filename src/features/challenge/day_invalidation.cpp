/*
 * Invalidates four providers through the container, one after another, without computing anything
 * here; day data held by any further provider needs its own call.
 */
#include "features/challenge/day_invalidation.h"

#include "features/challenge/challenge_providers.h"
#include "features/challenge/kanji_of_the_day.h"
#include "features/challenge/streak_summary.h"
#include "features/challenge/summary_data.h"

namespace mirelto {

void invalidateTodayData(rx::Container &c) {
    c.invalidate(todayChallengeProvider);
    c.invalidate(kanjiOfTheDayProvider);
    c.invalidate(streakSummaryProvider);
    c.invalidate(summaryProvider);
}

}  // namespace mirelto

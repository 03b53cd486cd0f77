#pragma once

// The providers of the day's challenge: the composer service and today's challenge.

#include "app/rx/rx.h"
#include "features/challenge/challenge_view.h"
#include "features/challenge/daily_challenge_service.h"

#include <memory>

namespace mirelto {

extern const rx::FutureProvider<std::shared_ptr<DailyChallengeService>> dailyChallengeServiceProvider;
extern const rx::FutureProvider<ChallengeView> todayChallengeProvider;

}  // namespace mirelto

#pragma once

// What every game reads from the container besides the repositories: the timers of the timed
// rounds, the random sources of the question sources and the answer recorder. Tests override the
// first two with a manual clock and seeded draws.

#include "app/rx/rx.h"
#include "domain/random_source.h"
#include "features/games/common/game_answer_recording.h"
#include "features/games/common/timer_service.h"

#include <functional>
#include <memory>

namespace mirelto {

extern const rx::Provider<std::shared_ptr<TimerService>> timerServiceProvider;
// Makes the one random source of a new question source (unseeded in the program).
using RandomSourceFactory = std::function<std::shared_ptr<RandomSource>()>;
extern const rx::Provider<RandomSourceFactory> gameRandomProvider;
extern const rx::FutureProvider<std::shared_ptr<GameAnswerRecorder>> gameAnswerRecorderProvider;

}  // namespace mirelto

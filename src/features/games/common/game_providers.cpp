/*
 * Supplies games with a timer service, a factory for random sources and an answer recorder. The
 * recorder is asynchronous because it has to await the progress repository, while the other two
 * are created directly.
 */
#include "features/games/common/game_providers.h"

#include "app/providers/app_providers.h"

namespace mirelto {

const rx::Provider<std::shared_ptr<TimerService>> timerServiceProvider(
    QStringLiteral("timerServiceProvider"),
    [](rx::Ref) -> std::shared_ptr<TimerService> { return std::make_shared<QtTimerService>(); });

// The value is the function itself, not a source: each call by a game makes its own.
const rx::Provider<RandomSourceFactory> gameRandomProvider(
    QStringLiteral("gameRandomProvider"), [](rx::Ref) -> RandomSourceFactory { return &makeSystemRandom; });

const rx::FutureProvider<std::shared_ptr<GameAnswerRecorder>> gameAnswerRecorderProvider(
    QStringLiteral("gameAnswerRecorderProvider"),
    [](rx::Ref ref) -> QCoro::Task<std::shared_ptr<GameAnswerRecorder>> {
        std::shared_ptr<ProgressRepository> progress = co_await ref.watch(progressRepositoryProvider);
        std::shared_ptr<const Scheduler> scheduler = ref.read(schedulerProvider);
        // The recorder shares ownership of both objects, so it can finish a write after its
        // requester is gone.
        co_return std::make_shared<GameAnswerRecorder>(std::move(progress), std::move(scheduler));
    });

}  // namespace mirelto

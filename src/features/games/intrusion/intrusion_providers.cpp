/*
 * Wires the intruder game in two layers: a provider builds the question source from both
 * repositories, and the notifier builds a round controller on that source. Because the round
 * watches the source, invalidating the source also renews the round, while invalidating the round
 * leaves the source and its pass in place.
 */
#include "features/games/intrusion/intrusion_providers.h"

#include "app/providers/app_providers.h"
#include "features/games/common/game_providers.h"
#include "features/games/intrusion/intrusion_game_service.h"

namespace mirelto {

const rx::FutureProvider<std::shared_ptr<IntrusionQuestionSource>> intrusionSourceProvider(
    QStringLiteral("intrusionSourceProvider"),
    [](rx::Ref ref) -> QCoro::Task<std::shared_ptr<IntrusionQuestionSource>> {
        std::shared_ptr<ContentRepository> content = co_await ref.watch(contentRepositoryProvider);
        std::shared_ptr<ProgressRepository> progress = co_await ref.watch(progressRepositoryProvider);
        const RandomSourceFactory random = ref.read(gameRandomProvider);
        // The factory is called here, so each service gets the result of its own call.
        co_return std::make_shared<IntrusionGameService>(std::move(content), std::move(progress), random());
    });

QCoro::Task<std::shared_ptr<IntrusionNotifier::Controller>> IntrusionNotifier::makeController(rx::Ref ref) {
    std::shared_ptr<IntrusionQuestionSource> source = co_await ref.watch(intrusionSourceProvider);
    std::shared_ptr<GameAnswerRecorder> recorder = co_await ref.watch(gameAnswerRecorderProvider);
    const Clock clock = ref.read(clockProvider);
    std::shared_ptr<TimerService> timers = ref.read(timerServiceProvider);
    // The source and recorder are awaited first, so the controller is only constructed once both
    // are available.
    co_return std::make_shared<IntrusionController>(std::move(source), std::move(recorder), clock, std::move(timers));
}

const rx::AsyncNotifierProvider<IntrusionNotifier> intrusionControllerProvider(
    QStringLiteral("intrusionControllerProvider"), [] { return std::make_unique<IntrusionNotifier>(); },
    rx::Lifetime::autoDispose);

}  // namespace mirelto

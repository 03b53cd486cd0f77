/*
 * Builds the kana round in two steps: a question source over the progress repository, then a
 * controller over that source. What a step watches rebuilds it when it changes; the random source,
 * clock and timers are only read. The shuffled order lives in the source and the round in the
 * controller, so a new round can replace the controller and still go on from where the last walk
 * stopped.
 */
#include "features/games/kana_intrusion/kana_intrusion_providers.h"

#include "app/providers/app_providers.h"
#include "features/games/common/game_providers.h"
#include "data/progress/progress_repository.h"

namespace mirelto {

const rx::FutureProvider<std::shared_ptr<KanaIntrusionQuestionSource>> kanaIntrusionSourceProvider(
    QStringLiteral("kanaIntrusionSourceProvider"),
    [](rx::Ref ref) -> QCoro::Task<std::shared_ptr<KanaIntrusionQuestionSource>> {
        // Kept as a shared pointer in a local because the deleter below captures it: the service
        // itself stores only a raw pointer.
        std::shared_ptr<ProgressRepository> progress = co_await ref.watch(progressRepositoryProvider);
        const AppSettings settings = co_await ref.watch(settingsProvider);
        // The service keeps the repository alive for as long as it lives.
        co_return std::shared_ptr<KanaIntrusionQuestionSource>(
            new KanaIntrusionGameService(*progress, settings.kanaScope, ref.read(gameRandomProvider)()),
            [progress](KanaIntrusionQuestionSource *s) { delete s; });
    });

QCoro::Task<std::shared_ptr<KanaIntrusionNotifier::Controller>> KanaIntrusionNotifier::makeController(rx::Ref ref) {
    std::shared_ptr<IntrusionQuestionSourceBase<KanaIntrusionQuestion>> source = co_await ref.watch(kanaIntrusionSourceProvider);
    std::shared_ptr<GameAnswerRecorder> recorder = co_await ref.watch(gameAnswerRecorderProvider);
    co_return std::make_shared<KanaIntrusionController>(std::move(source), ref.read(clockProvider), ref.read(timerServiceProvider),
                                   std::move(recorder));
}

const rx::AsyncNotifierProvider<KanaIntrusionNotifier> kanaIntrusionControllerProvider(
    QStringLiteral("kanaIntrusionControllerProvider"), [] { return std::make_unique<KanaIntrusionNotifier>(); },
    rx::Lifetime::autoDispose);

}  // namespace mirelto

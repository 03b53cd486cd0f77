#include "features/games/kana_intrusion/kana_intrusion_providers.h"

#include "app/providers/app_providers.h"
#include "features/games/common/game_providers.h"
#include "data/progress/progress_repository.h"

namespace mirelto {

const rx::FutureProvider<std::shared_ptr<KanaIntrusionQuestionSource>> kanaIntrusionSourceProvider(
    QStringLiteral("kanaIntrusionSourceProvider"),
    [](rx::Ref ref) -> QCoro::Task<std::shared_ptr<KanaIntrusionQuestionSource>> {
        std::shared_ptr<ProgressRepository> progress = co_await ref.watch(progressRepositoryProvider);
        const AppSettings settings = co_await ref.watch(settingsProvider);
        // The service keeps the repository alive for as long as it lives.
        co_return std::shared_ptr<KanaIntrusionQuestionSource>(
            new KanaIntrusionGameService(*progress, settings.kanaScope, ref.read(gameRandomProvider)()),
            [progress](KanaIntrusionQuestionSource *s) { delete s; });
    });

QCoro::Task<std::shared_ptr<IntrusionQuestionSourceBase<KanaIntrusionQuestion>>>
KanaIntrusionNotifier::watchSource(rx::Ref ref) {
    co_return co_await ref.watch(kanaIntrusionSourceProvider);
}

const rx::AsyncNotifierProvider<KanaIntrusionNotifier> kanaIntrusionControllerProvider(
    QStringLiteral("kanaIntrusionControllerProvider"), [] { return std::make_unique<KanaIntrusionNotifier>(); },
    rx::Lifetime::autoDispose);

}  // namespace mirelto

#include "features/challenge/challenge_providers.h"

#include "app/providers/app_providers.h"
#include "data/content/content_repository.h"
#include "data/progress/progress_repository.h"

namespace mirelto {

const rx::FutureProvider<std::shared_ptr<DailyChallengeService>> dailyChallengeServiceProvider(
    QStringLiteral("dailyChallengeServiceProvider"),
    [](rx::Ref ref) -> QCoro::Task<std::shared_ptr<DailyChallengeService>> {
        auto content = co_await ref.watch(contentRepositoryProvider);
        auto progress = co_await ref.watch(progressRepositoryProvider);
        // The service keeps both repositories alive for as long as it lives.
        auto service = std::shared_ptr<DailyChallengeService>(
            new DailyChallengeService(*content, *progress),
            [content, progress](DailyChallengeService *s) { delete s; });
        co_return service;
    });

const rx::FutureProvider<ChallengeView> todayChallengeProvider(
    QStringLiteral("todayChallengeProvider"),
    [](rx::Ref ref) -> QCoro::Task<ChallengeView> {
        auto service = co_await ref.watch(dailyChallengeServiceProvider);
        const Instant now = ref.read(clockProvider)();
        // No day is composed for a learner who has not finished the onboarding: a screen still
        // reading the challenge while the data are reset would otherwise store a session, and its
        // new cards, chosen with the default settings before the learner's own choices exist.
        // Read, not watched: a change of theme or font size composes nothing again.
        const AppSettings settings = co_await ref.read(settingsProvider);
        if (!settings.onboardingCompleted) co_return ChallengeView{};
        co_return co_await service->loadOrCompose(now);
    },
    rx::Lifetime::autoDispose);

}  // namespace mirelto

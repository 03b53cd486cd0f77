#include "features/review/session_providers_vm.h"

#include "app/providers/app_providers.h"
#include "data/content/content_repository.h"
#include "data/progress/progress_repository.h"
#include "features/today/today_vm.h"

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

QCoro::Task<SessionUiState> SessionNotifier::build(rx::Ref ref) {
    auto service = co_await ref.watch(dailyChallengeServiceProvider);
    auto progress = co_await ref.watch(progressRepositoryProvider);
    const auto scheduler = ref.read(schedulerProvider);
    const Clock clock = ref.read(clockProvider);
    auto controller = std::shared_ptr<SessionController>(
        new SessionController(*service, *progress, *scheduler, clock),
        [service, progress, scheduler](SessionController *c) { delete c; });
    controller_ = controller;
    ref.onDispose([this] { controller_.reset(); });
    auto alive = aliveToken();
    controller->setStateListener([this, alive](const SessionUiState &s) {
        if (*alive && state().value) setState(s);
    });
    rx::Container *c = &container();
    controller->setSessionCompletedHook([c, alive] {
        if (*alive && !c->disposed()) invalidateTodayData(*c);
    });
    co_return co_await controller->build();
}

const rx::AsyncNotifierProvider<SessionNotifier> sessionControllerProvider(
    QStringLiteral("sessionControllerProvider"), [] { return std::make_unique<SessionNotifier>(); },
    rx::Lifetime::autoDispose);

}  // namespace mirelto

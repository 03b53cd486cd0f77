/*
 * Creates the review session's controller from the providers it depends on and ties its state
 * changes and its completion to the provider container.
 */
#include "features/review/session_providers.h"

#include "app/providers/app_providers.h"
#include "data/progress/progress_repository.h"
#include "features/challenge/challenge_providers.h"
#include "features/challenge/day_invalidation.h"

namespace mirelto {

QCoro::Task<SessionUiState> SessionNotifier::build(rx::Ref ref) {
    auto service = co_await ref.watch(dailyChallengeServiceProvider);
    auto progress = co_await ref.watch(progressRepositoryProvider);
    const auto scheduler = ref.read(schedulerProvider);
    const Clock clock = ref.read(clockProvider);
    // The controller holds plain pointers, so the deleter captures the shared owners and keeps
    // them alive until the controller is deleted.
    auto controller = std::shared_ptr<SessionController>(
        new SessionController(*service, *progress, *scheduler, clock),
        [service, progress, scheduler](SessionController *c) { delete c; });
    controller_ = controller;
    ref.onDispose([this] { controller_.reset(); });
    auto alive = aliveToken();
    controller->setStateListener([this, alive](const SessionUiState &s) {
        // While the provider has no value yet, reports are dropped: the first state arrives as the
        // result of build().
        if (*alive && state().value) setState(s);
    });
    rx::Container *c = &container();
    controller->setSessionCompletedHook([c, alive] {
        if (*alive && !c->disposed()) invalidateTodayData(*c);
    });
    // The local pointer keeps the controller alive through this wait, even if disposal resets
    // controller_ meanwhile.
    co_return co_await controller->build();
}

const rx::AsyncNotifierProvider<SessionNotifier> sessionControllerProvider(
    QStringLiteral("sessionControllerProvider"), [] { return std::make_unique<SessionNotifier>(); },
    rx::Lifetime::autoDispose);

}  // namespace mirelto

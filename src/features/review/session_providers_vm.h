#pragma once

// The providers of the daily flow: the composer service, today's challenge and the review
// session's controller.

#include "app/rx/rx.h"
#include "features/review/session_controller.h"
#include "features/today/challenge_view.h"
#include "features/today/daily_challenge_service.h"

#include <memory>

namespace mirelto {

extern const rx::FutureProvider<std::shared_ptr<DailyChallengeService>> dailyChallengeServiceProvider;
extern const rx::FutureProvider<ChallengeView> todayChallengeProvider;

// The session controller behind the review screen; its state is the controller's state.
class SessionNotifier final : public rx::AsyncNotifier<SessionUiState> {
public:
    QCoro::Task<SessionUiState> build(rx::Ref ref) override;
    SessionController *controller() const { return controller_.get(); }

private:
    std::shared_ptr<SessionController> controller_;
};
extern const rx::AsyncNotifierProvider<SessionNotifier> sessionControllerProvider;

}  // namespace mirelto

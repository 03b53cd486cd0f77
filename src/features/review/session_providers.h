#pragma once

// The provider of the review session: the controller behind the review screen.

#include "app/rx/rx.h"
#include "features/review/session_controller.h"

#include <memory>

namespace mirelto {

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

#pragma once

// The provider side of a timed game: an auto-disposed asynchronous notifier whose value is the
// round's state. Every build makes a fresh controller (a fresh round); invalidating the provider
// ("Rigioca", the retry) or disposing it (leaving the screen) destroys the previous controller,
// which cancels its timers. A game derives from it and makes its controller in `makeController`.

#include "app/rx/rx.h"
#include "features/games/common/intrusion_round_controller.h"

#include <memory>

namespace mirelto {

template <class Q>
class TimedRoundNotifier : public rx::AsyncNotifier<IntrusionRoundUiState<Q>> {
public:
    using Controller = IntrusionRoundController<Q>;
    using State = IntrusionRoundUiState<Q>;

    QCoro::Task<State> build(rx::Ref ref) override {
        controller_.reset();
        std::shared_ptr<Controller> controller = co_await makeController(ref);
        if (!ref.mounted()) co_return State{};
        controller_ = controller;
        std::weak_ptr<Controller> weak = controller;
        ref.onDispose([this, weak] {
            if (controller_ && controller_ == weak.lock()) controller_.reset();
        });
        auto alive = this->aliveToken();
        controller->setStateListener([this, alive](const State &s) {
            if (*alive && this->state().value) this->setState(s);
        });
        co_return co_await controller->build();
    }
    // The round being played, or nullptr while none is built.
    Controller *controller() const { return controller_.get(); }

protected:
    virtual QCoro::Task<std::shared_ptr<Controller>> makeController(rx::Ref ref) = 0;

private:
    std::shared_ptr<Controller> controller_;
};

}  // namespace mirelto

#pragma once

// The provider glue of a timed game: an auto-disposed asynchronous notifier whose value is the
// round's state. `build` makes a fresh controller over the game's kept-alive source, so
// invalidating the provider ("Rigioca", the retry) starts a new round on the same source, and
// leaving the screen disposes the controller with its timers.

#include "app/providers/app_providers.h"
#include "app/rx/rx.h"
#include "features/games/common/game_providers.h"
#include "features/games/common/intrusion_round.h"

#include <memory>

namespace mirelto {

template <class Controller, class Q>
class TimedRoundNotifier : public rx::AsyncNotifier<IntrusionRoundUiState<Q>> {
public:
    using State = IntrusionRoundUiState<Q>;
    using SourceProvider = rx::FutureProvider<std::shared_ptr<IntrusionQuestionSourceBase<Q>>>;

    QCoro::Task<State> build(rx::Ref ref) override {
        std::shared_ptr<IntrusionQuestionSourceBase<Q>> source = co_await watchSource(ref);
        std::shared_ptr<GameAnswerRecorder> recorder = co_await ref.watch(gameAnswerRecorderProvider);
        auto controller = std::make_shared<Controller>(std::move(source), ref.read(clockProvider),
                                                       ref.read(timerServiceProvider), std::move(recorder));
        controller_ = controller;
        ref.onDispose([this] { controller_.reset(); });
        auto alive = this->aliveToken();
        controller->setStateListener([this, alive](const State &s) {
            if (*alive && this->state().value) this->setState(s);
        });
        co_return co_await controller->build();
    }

    // The round being played; null while the provider builds or after it was disposed.
    Controller *controller() const { return controller_.get(); }

protected:
    virtual QCoro::Task<std::shared_ptr<IntrusionQuestionSourceBase<Q>>> watchSource(rx::Ref ref) = 0;

private:
    std::shared_ptr<Controller> controller_;
};

}  // namespace mirelto

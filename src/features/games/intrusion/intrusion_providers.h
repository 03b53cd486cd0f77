#pragma once

// The kanji intruder's two providers: the kept-alive question source, and the auto-disposed round
// whose value the screen renders.

#include "app/rx/rx.h"
#include "features/games/common/timed_round_notifier.h"
#include "features/games/intrusion/intrusion_controller.h"
#include "features/games/intrusion/intrusion_question.h"

#include <memory>

namespace mirelto {

// Rebuilt with the repositories and by invalidateGameSources (a backup import, a reset, a finished
// onboarding), so it never asks kanji that have no cards; a settings save leaves its pass alone.
extern const rx::FutureProvider<std::shared_ptr<IntrusionQuestionSource>> intrusionSourceProvider;

class IntrusionNotifier final : public TimedRoundNotifier<IntrusionQuestion> {
protected:
    QCoro::Task<std::shared_ptr<Controller>> makeController(rx::Ref ref) override;
};
extern const rx::AsyncNotifierProvider<IntrusionNotifier> intrusionControllerProvider;

}  // namespace mirelto

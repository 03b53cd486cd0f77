#pragma once

// The kana intruder's providers: the round's controller and its question source, kept alive across rounds and rebuilt with
// every change of the settings (a new scope, a backup import, a reset, a new onboarding), so that
// it never asks kana that the learner's cards no longer hold.

#include "app/rx/rx.h"
#include "features/games/kana_intrusion/kana_intrusion_controller.h"
#include "features/games/kana_intrusion/kana_intrusion_source.h"
#include "features/games/common/timed_round_notifier.h"

#include <memory>

namespace mirelto {

extern const rx::FutureProvider<std::shared_ptr<KanaIntrusionQuestionSource>> kanaIntrusionSourceProvider;

class KanaIntrusionNotifier final : public TimedRoundNotifier<KanaIntrusionQuestion> {
protected:
    QCoro::Task<std::shared_ptr<Controller>> makeController(rx::Ref ref) override;
};
// The round on the kana intruder's screen; auto-disposed when the screen goes.
extern const rx::AsyncNotifierProvider<KanaIntrusionNotifier> kanaIntrusionControllerProvider;

}  // namespace mirelto

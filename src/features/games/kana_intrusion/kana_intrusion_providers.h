#pragma once

// The kana intruder's providers: its question source, kept alive across rounds and rebuilt with
// every change of the settings (a new scope, a backup import, a reset, a new onboarding), so that
// it never asks kana that the learner's cards no longer hold.

#include "app/rx/rx.h"
#include "features/games/kana_intrusion/kana_intrusion_source.h"

#include <memory>

namespace mirelto {

extern const rx::FutureProvider<std::shared_ptr<KanaIntrusionQuestionSource>> kanaIntrusionSourceProvider;

}  // namespace mirelto

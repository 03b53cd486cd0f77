#pragma once

// The compose game's providers: the question source, kept alive so that its order and caches
// carry over from one round to the next, and the round's controller, disposed with its screen.

#include "app/rx/rx.h"
#include "features/games/common/game_answer_recording.h"
#include "features/games/compose/compose_controller.h"

#include <memory>

namespace mirelto {

// Rebuilt with the repositories and by invalidateGameSources (a backup import, a reset, a finished
// onboarding), so it never keeps kanji whose cards are gone; a settings save leaves its pass alone.
extern const rx::FutureProvider<std::shared_ptr<ComposeQuestionSource>> composeSourceProvider;

// One closed compose question as a game answer: it reviews the learner's meaning-to-kanji card
// of the target kanji, tagged "compose"; correct means composed rather than given up.
GameAnswer composeGameAnswer(const QString &literal, bool correct, Micros elapsed, Instant now,
                             Rating rating);

class ComposeNotifier final : public rx::AsyncNotifier<ComposeUiState> {
public:
    QCoro::Task<ComposeUiState> build(rx::Ref ref) override;
    ComposeController *controller() const { return controller_.get(); }

private:
    std::shared_ptr<ComposeController> controller_;
};
extern const rx::AsyncNotifierProvider<ComposeNotifier> composeControllerProvider;

}  // namespace mirelto

#include "features/games/kana_intrusion/kana_intrusion_controller.h"

namespace mirelto {

QCoro::Task<std::optional<StampRecord>> KanaIntrusionController::persistAnswer(bool correct, Micros elapsed,
                                                                               Instant now,
                                                                               KanaIntrusionQuestion question,
                                                                               Rating rating) {
    // The recorder is held by value: the writes complete even when the round is closed meanwhile.
    std::shared_ptr<GameAnswerRecorder> recorder = recorder_;
    GameAnswer answer;
    answer.cardType = CardType::soundToKana;
    answer.elementKey = question.target.literal;
    answer.correct = correct;
    answer.elapsed = elapsed;
    answer.now = now;
    answer.rating = rating;
    answer.source = game_source::kanaIntrusion;
    co_return co_await recorder->record(std::move(answer));
}

}  // namespace mirelto

/*
 * Turns an answered question into the GameAnswer that the shared recorder stores, and returns the
 * recorder's optional stamp.
 */
#include "features/games/intrusion/intrusion_controller.h"

namespace mirelto {

GameAnswer IntrusionController::answerFor(const IntrusionQuestion &q, bool correct, Micros elapsed, Instant now,
                                          Rating rating) {
    // Stays empty for a reading prompt, so that answer carries no card type.
    std::optional<CardType> type;
    if (q.kind == IntrusionPromptKind::meaning) type = CardType::meaningToKanji;
    return GameAnswer{type, q.target.literal, correct, elapsed, now, rating, game_source::intrusion};
}

QCoro::Task<std::optional<StampRecord>> IntrusionController::persistAnswer(bool correct, Micros elapsed, Instant now,
                                                                           IntrusionQuestion question, Rating rating) {
    // The recorder, not this controller, carries the writes: they complete if the round is left.
    std::shared_ptr<GameAnswerRecorder> recorder = recorder_;
    // The question is a by-value parameter, so the coroutine frame owns it and it can't dangle if
    // the caller's copy goes away.
    co_return co_await recorder->record(answerFor(question, correct, elapsed, now, rating));
}

}  // namespace mirelto

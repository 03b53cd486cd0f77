/*
 * Turns a game answer into at most one review per card and study day, then adds its study time.
 * Both functions are coroutines taking their shared pointers by value, so the repository and
 * scheduler stay alive across each suspension.
 */
#include "features/games/common/game_answer_recording.h"

#include "domain/study_days.h"

#include <QCoro/QCoroFuture>

namespace mirelto {

QCoro::Task<std::optional<StampRecord>> recordGameAnswer(std::shared_ptr<ProgressRepository> progress,
                                                         std::shared_ptr<const Scheduler> scheduler,
                                                         GameAnswer answer) {
    std::optional<StampRecord> stamp;
    if (answer.cardType) {
        const std::optional<CardRecord> card = co_await progress->card(*answer.cardType, answer.elementKey);
        if (card) {
            const bool alreadyReviewed =
                co_await progress->hasReviewInStudyDay(answer.elementKey, answer.now, *answer.cardType);
            if (!alreadyReviewed) {
                const ReviewOutcome outcome = scheduler->review(card->state, answer.rating, answer.now);
                // Copying the stored card keeps its identity and other fields; only the scheduling
                // state and update time change.
                CardRecord reviewed = *card;
                reviewed.state = outcome.state;
                reviewed.updatedAt = answer.now;
                stamp = co_await progress->recordReview(reviewed, answer.elapsed, answer.correct, outcome,
                                                        answer.source);
            }
        }
    }
    // Outside the card checks, so an answer without a card type, without a stored card or already
    // reviewed today still counts as study time.
    co_await addGameStudyTime(progress, answer.elapsed, answer.now);
    co_return stamp;
}

QCoro::Task<> addGameStudyTime(std::shared_ptr<ProgressRepository> progress, Micros elapsed, Instant now) {
    co_await progress->addStudyTime(studyDayKey(now), now, activeStudySeconds(elapsed));
}

}  // namespace mirelto

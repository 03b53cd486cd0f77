/*
 * Turns an answered question into a GameAnswer for the shared recorder, with the question's kind
 * deciding which card is reviewed, and passes the recorder's stamp record back to the round.
 */
#include "features/games/reading_race/reading_race_controller.h"

namespace mirelto {

QCoro::Task<std::optional<StampRecord>> ReadingRaceController::persistAnswer(bool correct, Micros elapsed,
                                                                             Instant now,
                                                                             ReadingRaceQuestion question,
                                                                             Rating rating) {
    // The recorder is held by value: the writes complete even when the round is closed meanwhile.
    std::shared_ptr<GameAnswerRecorder> recorder = recorder_;
    GameAnswer answer;
    // Card type and element key follow the same kind: an irregular question pairs vocabReading
    // with the word's id, a kanji question pairs kanjiReading with the literal.
    const bool irregular = question.kind == ReadingRaceQuestionKind::irregularReading;
    answer.cardType = irregular ? CardType::vocabReading : CardType::kanjiReading;
    answer.elementKey = question.targetKey();
    answer.correct = correct;
    answer.elapsed = elapsed;
    answer.now = now;
    answer.rating = rating;
    answer.source = game_source::readingRace;
    co_return co_await recorder->record(std::move(answer));
}

}  // namespace mirelto

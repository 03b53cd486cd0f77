#pragma once

// The reading race's round: the timed engine over the reading questions. The target key is the
// question's (a kanji literal or a word id), an answer is correct when the picked text is the
// answer exactly, and "irregular" counts the correct answers to irregular-reading questions. A
// kanji question reviews the kanji's reading card, an irregular one the word's reading card.

#include "features/games/common/game_answer_recording.h"
#include "features/games/common/intrusion_round_controller.h"
#include "features/games/reading_race/reading_race_source.h"

#include <memory>

namespace mirelto {

// The counter of irregular readings guessed in `categoryCounts`.
inline const QString kReadingRaceIrregularCount = QStringLiteral("irregular");

class ReadingRaceController final : public IntrusionRoundController<ReadingRaceQuestion> {
public:
    ReadingRaceController(std::shared_ptr<Source> source, Clock clock, std::shared_ptr<TimerService> timers,
                          std::shared_ptr<GameAnswerRecorder> recorder)
        : IntrusionRoundController(std::move(source), std::move(clock), std::move(timers)),
          recorder_(std::move(recorder)) {}

protected:
    QString targetKey(const ReadingRaceQuestion &q) const override { return q.targetKey(); }
    bool isCorrectAnswer(const ReadingRaceQuestion &q, const QString &selected) const override {
        return selected == q.answer;
    }
    void countAnswer(const ReadingRaceQuestion &q, bool correct, QMap<QString, int> &counts) const override {
        if (correct && q.kind == ReadingRaceQuestionKind::irregularReading)
            counts[kReadingRaceIrregularCount] = counts.value(kReadingRaceIrregularCount) + 1;
    }
    QCoro::Task<std::optional<StampRecord>> persistAnswer(bool correct, Micros elapsed, Instant now,
                                                          ReadingRaceQuestion question, Rating rating) override;
    QString logPrefix() const override { return QStringLiteral("ReadingRaceController: "); }

private:
    std::shared_ptr<GameAnswerRecorder> recorder_;
};

}  // namespace mirelto

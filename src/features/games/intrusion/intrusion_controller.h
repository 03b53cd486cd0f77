#pragma once

// The kanji intruder's round: the timed engine over `IntrusionQuestion`. The target key and the
// correct text are the target kanji's literal; meaning prompts review the kanji's meaning-to-kanji
// card (source "intrusion"), reading prompts only add study time.

#include "features/games/common/game_answer_recording.h"
#include "features/games/common/intrusion_round_controller.h"
#include "features/games/intrusion/intrusion_question.h"

#include <memory>

namespace mirelto {

class IntrusionController final : public IntrusionRoundController<IntrusionQuestion> {
public:
    IntrusionController(std::shared_ptr<IntrusionQuestionSource> source, std::shared_ptr<GameAnswerRecorder> recorder,
                        Clock clock, std::shared_ptr<TimerService> timers)
        : IntrusionRoundController(std::move(source), std::move(clock), std::move(timers)),
          recorder_(std::move(recorder)) {}

    // What one answer records.
    static GameAnswer answerFor(const IntrusionQuestion &q, bool correct, Micros elapsed, Instant now, Rating rating);

protected:
    QString targetKey(const IntrusionQuestion &q) const override { return q.target.literal; }
    bool isCorrectAnswer(const IntrusionQuestion &q, const QString &selected) const override {
        return selected == q.target.literal;
    }
    QCoro::Task<std::optional<StampRecord>> persistAnswer(bool correct, Micros elapsed, Instant now,
                                                          IntrusionQuestion question, Rating rating) override;
    QString logPrefix() const override { return QStringLiteral("IntrusionController: "); }

private:
    std::shared_ptr<GameAnswerRecorder> recorder_;
};

}  // namespace mirelto

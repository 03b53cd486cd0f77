#pragma once

// The kana intruder's round: the timed engine over the kana questions. The target key and the
// correct text are the target kana's literal; every answer and time-out reviews the kana's
// sound-to-kana card (once per study day) and adds its study time.

#include "features/games/common/game_answer_recording.h"
#include "features/games/common/intrusion_round_controller.h"
#include "features/games/kana_intrusion/kana_intrusion_source.h"

#include <memory>

namespace mirelto {

class KanaIntrusionController final : public IntrusionRoundController<KanaIntrusionQuestion> {
public:
    KanaIntrusionController(std::shared_ptr<Source> source, Clock clock, std::shared_ptr<TimerService> timers,
                            std::shared_ptr<GameAnswerRecorder> recorder)
        : IntrusionRoundController(std::move(source), std::move(clock), std::move(timers)),
          recorder_(std::move(recorder)) {}

protected:
    QString targetKey(const KanaIntrusionQuestion &q) const override { return q.target.literal; }
    bool isCorrectAnswer(const KanaIntrusionQuestion &q, const QString &selected) const override {
        return selected == q.target.literal;
    }
    QCoro::Task<std::optional<StampRecord>> persistAnswer(bool correct, Micros elapsed, Instant now,
                                                          KanaIntrusionQuestion question, Rating rating) override;
    QString logPrefix() const override { return QStringLiteral("KanaIntrusionController: "); }

private:
    std::shared_ptr<GameAnswerRecorder> recorder_;
};

}  // namespace mirelto

#pragma once

// The values of a timed round, shared by every timed game: its phases, the feedback of one
// answer, the round's result, the whole state the screens render, and the interface of a game's
// question source.
//
// How a game plugs in: it names its question type Q (anything copyable), implements
// `IntrusionQuestionSourceBase<Q>` (availability and the next question, honouring the target keys
// to leave out as its own rule says) and subclasses `IntrusionRoundController<Q>`
// (intrusion_round_controller.h) for its target key, its correct text and its recording.

#include "data/progress/progress_records.h"
#include "domain/instant.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>

#include <chrono>
#include <optional>

namespace mirelto {

namespace timed_round {
inline constexpr Micros kRoundLength = std::chrono::seconds(60);
inline constexpr Micros kQuestionTime = std::chrono::seconds(10);
inline constexpr Micros kTick = std::chrono::seconds(1);
// Target keys of the last questions shown, kept out of the next question.
inline constexpr int kRecentTargets = 2;
}  // namespace timed_round

enum class IntrusionPhase {
    playing,      // a question is open and its timer runs
    feedback,     // the answer (or time-out) is rated and recorded; the card waits for "Continua"
    finished,     // the round is over
    unavailable,  // too little studied material for a round
};

struct IntrusionAnswerFeedback {
    bool correct = false;
    bool timedOut = false;  // then correct is false
    std::optional<QString> selected;  // the picked option's text; absent after a time-out

    bool operator==(const IntrusionAnswerFeedback &) const = default;
};

struct IntrusionRoundResult {
    int correct = 0;
    int total = 0;
    int bestStreak = 0;

    bool operator==(const IntrusionRoundResult &) const = default;
};

template <class Q>
struct IntrusionRoundUiState {
    IntrusionPhase phase = IntrusionPhase::unavailable;
    std::optional<Q> question;  // the open question, or the one just answered (feedback)
    std::optional<IntrusionAnswerFeedback> feedback;  // feedback phase only
    int score = 0;
    int answered = 0;
    int streak = 0;
    int bestStreak = 0;
    QList<StampRecord> newStamps;  // in award order
    QMap<QString, int> categoryCounts;
    Micros questionRemaining{0};
    Micros roundRemaining{0};

    IntrusionRoundUiState copyWith(Micros question, Micros round) const {
        IntrusionRoundUiState s = *this;
        s.questionRemaining = question;
        s.roundRemaining = round;
        return s;
    }
    IntrusionRoundResult result() const { return {score, answered, bestStreak}; }
    bool operator==(const IntrusionRoundUiState &) const = default;
};

template <class Q>
class IntrusionQuestionSourceBase {
public:
    virtual ~IntrusionQuestionSourceBase() = default;
    // Whether the learner has enough material for a round.
    virtual QCoro::Task<bool> isAvailable() = 0;
    // A question whose target key is not among `excludeLiterals` (how strictly is the source's own
    // rule), or nothing when none can be made.
    virtual QCoro::Task<std::optional<Q>> nextQuestion(QSet<QString> excludeLiterals = {}) = 0;
};

}  // namespace mirelto

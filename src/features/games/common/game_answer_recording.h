#pragma once

// The one road by which a game answer becomes a spaced-repetition review, shared by every game
// that reviews cards (the compose game, the kanji intruder, the kana intruder, the reading race).
//
// An answer reviews its card only when the card exists and has no review yet in the study day of
// the answer (from any source, the daily challenge included); it is then scheduled with the
// automatic rating and written with its review log and any stamp it earns in one transaction,
// tagged with the game's source and without a daily session. Every answer, reviewed or not, then
// adds its study time (whole seconds, at most 60) to the study day: two writes, in this order, so
// a failed study time leaves the review standing. Failures propagate; nothing is retried.
//
// How a game plugs in: build a `GameAnswer` (no card type for an answer that only adds study
// time) and await `GameAnswerRecorder::record`. The recorder holds the repository and the
// scheduler, and every wait in it keeps them alive: a recording started by a screen that is
// closed meanwhile still completes its writes.

#include "data/progress/progress_records.h"
#include "data/progress/progress_repository.h"
#include "domain/instant.h"
#include "domain/scheduling.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <memory>
#include <optional>

namespace mirelto {

// Review-log source tags of the games.
namespace game_source {
inline const QString compose = QStringLiteral("compose");
inline const QString intrusion = QStringLiteral("intrusion");
inline const QString kanaIntrusion = QStringLiteral("kanaIntrusion");
inline const QString readingRace = QStringLiteral("readingRace");
}  // namespace game_source

struct GameAnswer {
    std::optional<CardType> cardType;  // none: the answer adds study time only
    QString elementKey;
    bool correct = false;
    Micros elapsed{0};  // the time the learner needed (the review log's full duration)
    Instant now;        // when the game took the answer
    Rating rating = Rating::again;
    QString source;
};

// Records one answer (review when due today, then study time); returns the stamp awarded, if any.
QCoro::Task<std::optional<StampRecord>> recordGameAnswer(std::shared_ptr<ProgressRepository> progress,
                                                         std::shared_ptr<const Scheduler> scheduler,
                                                         GameAnswer answer);
// Adds the study time of one answer to the study day of `now` (nothing for under a second).
QCoro::Task<> addGameStudyTime(std::shared_ptr<ProgressRepository> progress, Micros elapsed, Instant now);

class GameAnswerRecorder {
public:
    GameAnswerRecorder(std::shared_ptr<ProgressRepository> progress, std::shared_ptr<const Scheduler> scheduler)
        : progress_(std::move(progress)), scheduler_(std::move(scheduler)) {}
    virtual ~GameAnswerRecorder() = default;
    virtual QCoro::Task<std::optional<StampRecord>> record(GameAnswer answer) {
        return recordGameAnswer(progress_, scheduler_, std::move(answer));
    }

protected:
    GameAnswerRecorder() = default;

private:
    std::shared_ptr<ProgressRepository> progress_;
    std::shared_ptr<const Scheduler> scheduler_;
};

}  // namespace mirelto

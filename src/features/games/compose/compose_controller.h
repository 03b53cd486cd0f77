#pragma once

// One round of the compose game: up to 8 kanji, each rebuilt from its tiles. The learner places
// tiles in the leftmost empty slot and takes them back; once every slot is filled the slotTiles are
// checked (membership only, order does not matter), wrong tiles go back to the end of the
// reserve and count one failed check. A composed or given-up question is rated from its failed
// checks and its time, recorded, and shown solved; after the eighth the round finishes.
//
// No timers: a question stays open until it is closed. Runs on the main thread; the controller
// may be destroyed while an action waits (the action then ends without touching it). Failures of
// the source and of the recording reach the caller of the action; the state shown before stays.

#include "data/progress/progress_records.h"
#include "domain/instant.h"
#include "domain/scheduling.h"
#include "features/games/compose/compose_question.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace mirelto {

inline constexpr int kComposeRoundLength = 8;

enum class ComposePhase { playing, solved, finished, unavailable };

struct ComposeRoundResult {
    int composed = 0;
    int firstTry = 0;
    int completed = 0;
    QStringList composedKanji;
    bool operator==(const ComposeRoundResult &) const = default;
};

struct ComposeUiState {
    ComposePhase phase = ComposePhase::unavailable;
    std::optional<ComposeQuestion> question;
    // One per slot (named so because `slots` is taken by Qt); nullopt marks an empty slot.
    QList<std::optional<QString>> slotTiles;
    QStringList reserve;                  // tiles not in a slot, in display order
    int errors = 0;                       // failed checks of the current question
    QSet<QString> wrongTiles;             // what the last failed check sent back
    bool surrendered = false;
    std::optional<Rating> rating;         // set once the question is closed
    int completed = 0;
    int composed = 0;
    int firstTry = 0;
    QStringList composedKanji;            // each once, in order of composition
    QList<StampRecord> newStamps;

    bool allSlotsFilled() const;
    ComposeRoundResult result() const;
    bool operator==(const ComposeUiState &) const = default;

    static ComposeUiState unavailable() { return {}; }
    // A fresh question with the round's counters of `round` carried over.
    static ComposeUiState playingFor(const ComposeQuestion &question, const ComposeUiState &round);
    static ComposeUiState playingFor(const ComposeQuestion &question);
};

// Records one closed question as a game answer (review of the kanji's card when due for one
// today, and the study time); yields the stamp it earned, if any.
using ComposeAnswerRecorder = std::function<QCoro::Task<std::optional<StampRecord>>(
    QString literal, bool correct, Micros elapsed, Instant now, Rating rating)>;

class ComposeController {
public:
    using StateListener = std::function<void(const ComposeUiState &)>;

    // The source is shared with the provider that keeps it alive between rounds.
    ComposeController(std::shared_ptr<ComposeQuestionSource> source, ComposeAnswerRecorder persist,
                      Clock clock);
    ~ComposeController();
    ComposeController(const ComposeController &) = delete;
    ComposeController &operator=(const ComposeController &) = delete;

    // Asks the source whether the game is available and for the first question.
    QCoro::Task<ComposeUiState> build();
    const std::optional<ComposeUiState> &state() const { return state_; }
    bool isBusy() const;
    // Called after every change of the state made by an action.
    void setStateListener(StateListener listener) { listener_ = std::move(listener); }

    // Completes when any check it caused (and the recording of a composed kanji) has finished.
    QCoro::Task<> placeTile(QString tile);
    void removeTile(int index);
    QCoro::Task<> surrender();
    QCoro::Task<> next();

private:
    struct Life;
    bool acceptsMoves() const;
    QCoro::Task<> check();
    QCoro::Task<> complete(bool surrendered);
    void finish();
    void showQuestion(const ComposeQuestion &question, const ComposeUiState &round);
    void setState(ComposeUiState state);

    std::shared_ptr<ComposeQuestionSource> source_;
    ComposeAnswerRecorder persist_;
    Clock clock_;
    std::optional<ComposeUiState> state_;
    std::optional<Instant> questionShownAt_;
    QStringList recentTargets_;  // the last target shown
    std::shared_ptr<Life> life_;
    StateListener listener_;
};

}  // namespace mirelto

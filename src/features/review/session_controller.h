#pragma once

// Runs one review session: loads the study day's session through the composer, shows its cards
// one at a time from the first unanswered one, rates each answer (by the learner, or from
// correctness and answer time), schedules it and writes it at once, so that leaving and coming
// back resumes where the learner stopped. After the last card the session is completed and the
// challenge recorded for the session's own study day.
//
// One shown card is answered once: while an action is storing its writes every other action is
// ignored. State changes are reported through the listener; the controller may be destroyed
// while an action waits for the store (the action then ends without touching it).

#include "data/progress/progress_repository.h"
#include "domain/instant.h"
#include "domain/scheduling.h"
#include "features/challenge/challenge_view.h"
#include "features/challenge/session_card.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace mirelto {

class DailyChallengeService;

struct AnswerFeedback {
    Rating rating = Rating::good;
    std::optional<bool> isCorrect{};   // absent for self-rated cards
    std::optional<QString> given{};    // what was typed or chosen; absent for self-rated cards
    std::optional<QString> expected{}; // the right answer as shown; absent for self-rated cards

    bool operator==(const AnswerFeedback &) const = default;
};

struct SessionUiState {
    ChallengeView view;
    int index = 0;
    Instant shownAt;  // answer times are measured from here
    bool revealed = false;
    std::optional<AnswerFeedback> feedback;
    bool finished = false;

    // The card shown, or nullptr when the index is outside the cards.
    const SessionCardData *current() const {
        return index >= 0 && index < view.total() ? &view.cards[index] : nullptr;
    }
    bool operator==(const SessionUiState &) const = default;
};

// Review-log source tags of the session's answers.
namespace review_source {
inline const QString self = QStringLiteral("self");
inline const QString kana = QStringLiteral("kana");
inline const QString romaji = QStringLiteral("romaji");
inline const QString multipleChoice = QStringLiteral("multipleChoice");
inline const QString soundToKana = QStringLiteral("soundToKana");
}  // namespace review_source

class SessionController {
public:
    using StateListener = std::function<void(const SessionUiState &)>;
    using Hook = std::function<void()>;

    // Every collaborator must outlive the controller.
    SessionController(DailyChallengeService &service, ProgressRepository &progress,
                      const Scheduler &scheduler, Clock clock);
    ~SessionController();
    SessionController(const SessionController &) = delete;
    SessionController &operator=(const SessionController &) = delete;

    // Loads the session and moves to its first unanswered card; a session with every card
    // answered is completed (when still active) and reported finished. Failures propagate.
    QCoro::Task<SessionUiState> build();

    // Absent until build() has succeeded.
    const std::optional<SessionUiState> &state() const { return state_; }
    // True while an action waits for its writes; actions arriving meanwhile are ignored.
    bool isBusy() const;

    // Called after every change of the state.
    void setStateListener(StateListener listener) { listener_ = std::move(listener); }
    // Called once the session has been completed (the day's challenge, streak and summary
    // data have changed and must be reloaded).
    void setSessionCompletedHook(Hook hook) { sessionCompleted_ = std::move(hook); }

    // ---- actions: each does nothing unless it fits the state and the card shown ----
    void reveal();
    QCoro::Task<> rate(Rating rating);
    QCoro::Task<> submitKana(QString answer);
    QCoro::Task<> submitRomaji(QString answer);
    QCoro::Task<> chooseOption(QString literal);
    QCoro::Task<> chooseKana(QString literal);
    QCoro::Task<> acknowledgePresentation();
    QCoro::Task<> next();

private:
    struct Life;

    // The card shown when an answer action may act on it now, else nullptr.
    const SessionCardData *answerableCard() const;
    QCoro::Task<> answer(Rating rating, QString source, std::optional<bool> correct,
                         std::optional<QString> given, std::optional<QString> expected);
    QCoro::Task<> choose(QString literal, const QString &source);
    QCoro::Task<> completeSession(ChallengeView view, Instant now);
    // Adds the study time of one answer to the current study day; a failure is only logged,
    // because the answer itself is already stored.
    QCoro::Task<> addStudyTime(Instant now, Micros elapsed);
    Micros elapsed(const SessionUiState &state, Instant now) const;
    void setState(SessionUiState state);
    static QList<SessionCardData> withAnswered(const QList<SessionCardData> &cards,
                                               const SessionCardData &answered);

    DailyChallengeService *service_;
    ProgressRepository *progress_;
    const Scheduler *scheduler_;
    Clock clock_;
    std::optional<SessionUiState> state_;
    std::shared_ptr<Life> life_;
    StateListener listener_;
    Hook sessionCompleted_;
};

}  // namespace mirelto

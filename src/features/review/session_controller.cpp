/*
 * Carries out the session's actions as coroutines over the challenge service, the progress
 * repository and the scheduler. build() publishes the first state; the answer actions check the
 * card with answerableCard(), settle a rating and meet in answer(), which stores the review and
 * then publishes feedback. next() leads from feedback to the following card, while
 * acknowledgePresentation() goes there directly. Both, like build(), end the session through
 * completeSession() when no unanswered card is left.
 */
#include "features/review/session_controller.h"

#include "domain/auto_rating.h"
#include "domain/errors.h"
#include "domain/kana_text.h"
#include "domain/study_days.h"
#include "features/challenge/challenge_completion.h"
#include "features/challenge/daily_challenge_service.h"

#include <QCoro/QCoroFuture>
#include <QDebug>

namespace mirelto {

// Shared between the controller and its waiting coroutines. A coroutine that needs members after a
// wait copies the pointer into a local first, because life_ itself is destroyed with the
// controller.
struct SessionController::Life {
    bool alive = true;
    bool busy = false;
};

namespace {

// Marks the controller busy for the span of one action.
class BusyScope {
public:
    // A template because Life is a private type of SessionController, which this class cannot
    // name; the argument deduces it.
    template <typename L>
    explicit BusyScope(std::shared_ptr<L> life) : release_([life] { life->busy = false; }) {
        life->busy = true;
    }
    // Runs on every way out of the coroutine, exceptions included, so a failed write does not
    // leave the controller busy. The captured pointer keeps the flag in existence even when the
    // controller has gone.
    ~BusyScope() { release_(); }
    BusyScope(const BusyScope &) = delete;
    BusyScope &operator=(const BusyScope &) = delete;

private:
    std::function<void()> release_;
};

bool isSelfRated(const SessionCardData &c) { return c.questionKind() == QuestionKind::selfRated; }

}  // namespace

SessionController::SessionController(DailyChallengeService &service, ProgressRepository &progress,
                                     const Scheduler &scheduler, Clock clock)
    : service_(&service),
      progress_(&progress),
      scheduler_(&scheduler),
      clock_(std::move(clock)),
      life_(std::make_shared<Life>()) {}

SessionController::~SessionController() { life_->alive = false; }

bool SessionController::isBusy() const { return life_->busy; }

// A clock set back while the card was shown would give a negative span, which counts as zero:
// shown at second 5 and answered at second 2 gives 0, not -3.
Micros SessionController::elapsed(const SessionUiState &state, Instant now) const {
    const Micros span = now - state.shownAt;
    return span < Micros::zero() ? Micros::zero() : span;
}

// The state is stored before the listener runs, so a listener that reads state() finds the new
// one. It receives a reference to the stored state, not a copy.
void SessionController::setState(SessionUiState state) {
    state_ = std::move(state);
    if (listener_) listener_(*state_);
}

// The pointer leads into state_ and is valid only until the next setState(), so actions that wait
// copy the card first. Existing feedback also gives nullptr, which is what stops a second answer
// to the same card.
const SessionCardData *SessionController::answerableCard() const {
    if (!state_ || state_->finished || state_->feedback || life_->busy) return nullptr;
    return state_->current();
}

QList<SessionCardData> SessionController::withAnswered(const QList<SessionCardData> &cards,
                                                       const SessionCardData &answered) {
    QList<SessionCardData> out = cards;
    for (auto &c : out) {
        // Cards are matched by position, not by element, so another card about the same element
        // keeps its own answer.
        if (c.position == answered.position) c = answered;
    }
    return out;
}

QCoro::Task<SessionUiState> SessionController::build() {
    auto life = life_;
    const Instant now = clock_();
    ChallengeView view = co_await service_->loadOrCompose(now);
    // With the controller gone the caller still needs a value: it gets the view marked as
    // finished, and no member is touched.
    if (!life->alive) co_return SessionUiState{std::move(view), 0, now, false, {}, true};
    const int index = view.firstUnansweredIndex();
    if (index == -1) {
        // completeSession() takes its own copy of the view, so the view can still be moved into
        // the state below.
        co_await completeSession(view, now);
        SessionUiState done{std::move(view), 0, now, false, std::nullopt, true};
        if (life->alive) setState(done);
        co_return done;
    }
    SessionUiState shown{std::move(view), index, now, false, std::nullopt, false};
    setState(shown);
    co_return shown;
}

void SessionController::reveal() {
    const SessionCardData *card = answerableCard();
    if (!card || !isSelfRated(*card)) return;
    SessionUiState s = *state_;
    s.revealed = true;
    setState(std::move(s));
}

// A rating sent before the answer has been revealed is dropped. Correctness, given and expected
// stay absent, which marks the feedback as self-rated.
QCoro::Task<> SessionController::rate(Rating rating) {
    const SessionCardData *card = answerableCard();
    if (!card || !isSelfRated(*card) || !state_->revealed) co_return;
    co_await answer(rating, review_source::self, std::nullopt, std::nullopt, std::nullopt);
}

QCoro::Task<> SessionController::submitKana(QString answerText) {
    const SessionCardData *card = answerableCard();
    if (!card || (card->type != CardType::kanjiReading && card->type != CardType::vocabReading))
        co_return;
    const QString given = trimWhiteSpace(answerText);
    // Blank input is not an answer: it is ignored and not counted as wrong.
    if (given.isEmpty()) co_return;
    const QStringList expected = card->expectedReadings();
    const bool correct = matchesAnyKanaAnswer(expected, given);
    const Rating rating = autoRatingForMultipleChoice(correct, elapsed(*state_, clock_()));
    // Any one expected reading is enough, but the feedback shows them all: にち and じつ are passed on
    // as "にち・じつ".
    co_await answer(rating, review_source::kana, correct, given, expected.join(QStringLiteral("・")));
}

QCoro::Task<> SessionController::submitRomaji(QString answerText) {
    const SessionCardData *card = answerableCard();
    // The kana is checked along with the type because it is dereferenced below.
    if (!card || card->type != CardType::kanaReading || !card->kana) co_return;
    const QString given = trimWhiteSpace(answerText);
    if (given.isEmpty()) co_return;
    const bool correct = card->kana->accepts(given);
    const Rating rating = autoRatingForMultipleChoice(correct, elapsed(*state_, clock_()));
    co_await answer(rating, review_source::romaji, correct, given, card->kana->romaji);
}

// Accepts sound cards as well as kanji ones and logs both as multipleChoice; chooseKana() logs a
// sound card as soundToKana.
QCoro::Task<> SessionController::chooseOption(QString literal) {
    const SessionCardData *card = answerableCard();
    if (!card || (card->type != CardType::meaningToKanji && card->type != CardType::soundToKana))
        co_return;
    co_await choose(std::move(literal), review_source::multipleChoice);
}

QCoro::Task<> SessionController::chooseKana(QString literal) {
    const SessionCardData *card = answerableCard();
    if (!card || card->type != CardType::soundToKana) co_return;
    co_await choose(std::move(literal), review_source::soundToKana);
}

// Both callers have just checked the card with no wait in between, so it is not null here. The
// source may be a reference because the callers pass namespace constants, which outlast the
// coroutine.
QCoro::Task<> SessionController::choose(QString literal, const QString &source) {
    const SessionCardData *card = answerableCard();
    const bool correct = literal == card->elementKey;
    const Rating rating = autoRatingForMultipleChoice(correct, elapsed(*state_, clock_()));
    QString expected = card->elementKey;
    co_await answer(rating, source, correct, std::move(literal), std::move(expected));
}

// The common end of all rated answers. Arguments are taken by value because the coroutine has to
// own them across its waits. If reading the card or recording the review throws, no new state is
// published, busy is released and the same card can be answered again.
QCoro::Task<> SessionController::answer(Rating rating, QString source, std::optional<bool> correct,
                                        std::optional<QString> given,
                                        std::optional<QString> expected) {
    if (!answerableCard()) co_return;
    auto life = life_;
    BusyScope busy(life);
    // State and card are copied because the writes below outlast any pointer into state_.
    const SessionUiState before = *state_;
    const SessionCardData card = *before.current();
    const Instant now = clock_();
    const Micros spent = elapsed(before, now);

    const std::optional<CardRecord> stored = co_await progress_->card(card.type, card.elementKey);
    if (!life->alive) co_return;
    // An element without a stored record starts from a new card, so its first review takes the
    // same path as later ones.
    CardRecord updated = stored ? *stored : DailyChallengeService::newCard(card.type, card.elementKey, now);
    const ReviewOutcome outcome = scheduler_->review(updated.state, rating, now);
    updated.state = outcome.state;
    updated.updatedAt = now;
    co_await progress_->recordReview(updated, spent, correct, outcome, source, before.view.session.id,
                                     card.position);
    if (!life->alive) co_return;
    // From here on the answer is stored: the feedback must show whatever happens next.
    co_await addStudyTime(now, spent);
    if (!life->alive) co_return;

    // Building on the earlier copy loses nothing, since busy has turned away the other actions
    // meanwhile. The index stays the same: the answered card remains on show with its feedback
    // until next().
    SessionUiState after = before;
    after.view.cards = withAnswered(before.view.cards, card.copyWith(now, rating, correct));
    after.revealed = false;
    after.feedback = AnswerFeedback{rating, correct, std::move(given), std::move(expected)};
    // The listener runs while busy is still set, so an action started from inside it is ignored.
    setState(std::move(after));
}

QCoro::Task<> SessionController::addStudyTime(Instant now, Micros spent) {
    try {
        // The members are used before the wait and none after it, so this coroutine needs no Life
        // check of its own.
        co_await progress_->addStudyTime(studyDayKey(now), now, activeStudySeconds(spent));
    } catch (...) {
        qDebug().noquote() << QStringLiteral("Tempo di studio non registrato: ") +
                                  describeCurrentException();
    }
}

// A presentation is not a review: the scheduler is not asked, no rating is stored and no feedback
// appears. The item is marked as seen and the next card follows at once.
QCoro::Task<> SessionController::acknowledgePresentation() {
    const SessionCardData *shown = answerableCard();
    if (!shown || shown->type != CardType::kanaPresentation) co_return;
    auto life = life_;
    BusyScope busy(life);
    const SessionUiState before = *state_;
    const SessionCardData card = *shown;
    const Instant now = clock_();
    const Micros spent = elapsed(before, now);

    co_await progress_->acknowledgeSessionItem(before.view.session.id, card.position, now);
    if (!life->alive) co_return;
    co_await addStudyTime(now, spent);
    if (!life->alive) co_return;

    ChallengeView view = before.view;
    // The card must be marked before the search below, which would otherwise find this same card
    // again.
    view.cards = withAnswered(before.view.cards, card.copyWith(now));
    const int index = view.firstUnansweredIndex();
    if (index == -1) {
        co_await completeSession(view, now);
        if (!life->alive) co_return;
        setState(SessionUiState{std::move(view), before.index, now, false, std::nullopt, true});
        co_return;
    }
    setState(SessionUiState{std::move(view), index, now, false, std::nullopt, false});
}

QCoro::Task<> SessionController::next() {
    // answerableCard() cannot serve here because it refuses a state with feedback, which is
    // exactly what this action needs.
    if (!state_ || state_->finished || !state_->feedback || life_->busy) co_return;
    auto life = life_;
    BusyScope busy(life);
    const SessionUiState before = *state_;
    const int index = before.view.firstUnansweredIndex();
    // Becomes the next card's shownAt, so time spent reading the feedback is not counted in the
    // next answer.
    const Instant now = clock_();
    if (index == -1) {
        // If completing throws, the state keeps its feedback, and next() can be called again.
        co_await completeSession(before.view, now);
        if (!life->alive) co_return;
        setState(SessionUiState{before.view, before.index, now, false, std::nullopt, true});
        co_return;
    }
    setState(SessionUiState{before.view, index, now, false, std::nullopt, false});
}

QCoro::Task<> SessionController::completeSession(ChallengeView view, Instant now) {
    // A session that is no longer active has nothing to record, so reopening it neither writes nor
    // calls the hook again.
    if (view.session.status != SessionStatus::active) co_return;
    auto life = life_;
    co_await completeSessionAndRecordChallenge(progress_->database(), view.session, now);
    if (life->alive && sessionCompleted_) sessionCompleted_();
}

}  // namespace mirelto

#pragma once

// The engine of every timed game: a 60-second round of questions with 10 seconds each, a
// countdown ticker every second from the round's start, automatic ratings, the two most recent
// targets kept out of the next question, and the end-of-round rules while an answer is being
// recorded. Time comes only from the injected clock and timer service, so tests and benchmarks
// play whole rounds on a manual clock.
//
// How a game plugs in: subclass `IntrusionRoundController<Q>` and give
// - `targetKey`: the key remembered among the recent targets and passed back as exclusions;
// - `isCorrectAnswer`: whether the picked option's text answers the question;
// - `countAnswer` (optional): the game's named counters in `categoryCounts`;
// - `persistAnswer`: the recording of one answer (`recordGameAnswer`, game_answer_recording.h),
//   which must hold what it needs by value, so that it completes after the controller is gone;
// - `logPrefix`: the component's name for the debug log, e.g. "IntrusionController: ".
// A fresh controller plays a fresh round: "Rigioca" builds a new one over the same source.
//
// Everything runs on the UI thread; timers, taps and awaited writes interleave only at waits.
// Only one answer is recorded at a time. The controller may be destroyed while an answer or a
// question is awaited: the wait then ends without publishing anything or touching a timer.
// Failures of `answer` and `next` reach their caller; a failed time-out is written to the debug log.

#include "domain/auto_rating.h"
#include "domain/errors.h"
#include "domain/instant.h"
#include "domain/scheduling.h"
#include "features/games/common/intrusion_round.h"
#include "features/games/common/timer_service.h"

#include <QCoro/QCoroTask>
#include <QDebug>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace mirelto {

// Runs the task to its end without an awaiting caller; a failure becomes one debug line.
inline QCoro::Task<> runLoggingFailure(QCoro::Task<> task, QString prefix) {
    try {
        co_await std::move(task);
    } catch (...) {
        qDebug().noquote() << prefix + describeCurrentException();
    }
}

template <class Q>
class IntrusionRoundController {
public:
    using State = IntrusionRoundUiState<Q>;
    using Source = IntrusionQuestionSourceBase<Q>;
    using Listener = std::function<void(const State &)>;

    IntrusionRoundController(std::shared_ptr<Source> source, Clock clock, std::shared_ptr<TimerService> timers)
        : source_(std::move(source)), clock_(std::move(clock)), timers_(std::move(timers)),
          life_(std::make_shared<Life>()) {}
    virtual ~IntrusionRoundController() {
        life_->alive = false;
        cancelTimers();
    }
    IntrusionRoundController(const IntrusionRoundController &) = delete;
    IntrusionRoundController &operator=(const IntrusionRoundController &) = delete;

    // Starts the round: the first playing state, or the unavailable state (no timer runs then).
    // A failure of the source propagates.
    QCoro::Task<State> build() {
        cancelTimers();
        roundStartedAt_.reset();
        questionShownAt_.reset();
        recentTargets_.clear();
        recording_ = false;
        roundEndPending_ = false;
        auto life = life_;
        std::shared_ptr<Source> source = source_;
        const bool available = source ? co_await source->isAvailable() : false;
        if (!life->alive) co_return State{};
        if (available) {
            std::optional<Q> first = co_await source->nextQuestion({});
            if (!life->alive) co_return State{};
            if (first) {
                const Instant now = clock_();
                roundStartedAt_ = now;
                roundTimer_ = timers_->singleShot(timed_round::kRoundLength,
                                                  [this] { guarded([this] { onRoundTimeUp(); }); });
                showQuestion(*first, now);
                startTicker();
                State s;
                s.phase = IntrusionPhase::playing;
                s.question = std::move(first);
                s.questionRemaining = timed_round::kQuestionTime;
                s.roundRemaining = timed_round::kRoundLength;
                value_ = s;
                co_return s;
            }
        }
        value_ = State{};
        // A copy: the task's return moves from a stored value, and value_ must stay.
        State unavailable = *value_;
        co_return unavailable;
    }

    const std::optional<State> &state() const { return value_; }
    // Called with every state published after `build`.
    void setStateListener(Listener l) { listener_ = std::move(l); }
    bool isRecording() const { return recording_; }

    // The learner picked the option with this text.
    QCoro::Task<> answer(std::optional<QString> selected) {
        if (!value_ || value_->phase != IntrusionPhase::playing || recording_ || !questionShownAt_) co_return;
        co_await recordAnswer(std::move(selected), *questionShownAt_, false);
    }

    // "Continua" on the feedback card: the next question, or the end of the round.
    QCoro::Task<> next() {
        if (!value_ || value_->phase != IntrusionPhase::feedback) co_return;
        auto life = life_;
        std::optional<Q> question;
        if (!roundExpired(clock_()) && source_) {
            std::shared_ptr<Source> source = source_;
            QSet<QString> exclude(recentTargets_.cbegin(), recentTargets_.cend());
            question = co_await source->nextQuestion(std::move(exclude));
            if (!life->alive) co_return;
        }
        if (!value_ || value_->phase != IntrusionPhase::feedback) co_return;
        const Instant now = clock_();
        if (question && !roundExpired(now)) {
            showQuestion(*question, now);
            State s = *value_;
            s.phase = IntrusionPhase::playing;
            s.question = std::move(question);
            s.feedback.reset();
            s.questionRemaining = timed_round::kQuestionTime;
            s.roundRemaining = remaining(roundStartedAt_, now, timed_round::kRoundLength);
            publish(std::move(s));
            co_return;
        }
        finish(*value_);
    }

protected:
    virtual QString targetKey(const Q &question) const = 0;
    virtual bool isCorrectAnswer(const Q &question, const QString &selected) const = 0;
    virtual void countAnswer(const Q &, bool, QMap<QString, int> &) const {}
    virtual QCoro::Task<std::optional<StampRecord>> persistAnswer(bool correct, Micros elapsed, Instant now,
                                                                  Q question, Rating rating) = 0;
    virtual QString logPrefix() const = 0;

private:
    struct Life {
        bool alive = true;
    };

    static Micros remaining(std::optional<Instant> start, Instant now, Micros total) {
        if (!start || now - *start <= Micros::zero()) return total;
        return std::max(Micros::zero(), total - (now - *start));
    }
    static Micros elapsedSince(Instant shownAt, Instant now) {
        return std::max(Micros::zero(), now - shownAt);
    }
    bool roundExpired(Instant now) const {
        return roundStartedAt_ && now - *roundStartedAt_ >= timed_round::kRoundLength;
    }

    // Timer callbacks: nothing thrown while publishing may leave them.
    template <class F>
    void guarded(F f) {
        try {
            f();
        } catch (...) {
            qDebug().noquote() << logPrefix() + describeCurrentException();
        }
    }

    void publish(State s) {
        value_ = std::move(s);
        if (listener_) listener_(*value_);
    }

    void cancelTimers() {
        questionTimer_.reset();
        roundTimer_.reset();
        ticker_.reset();
    }

    void showQuestion(const Q &question, Instant now) {
        questionShownAt_ = now;
        questionTimer_.reset();
        questionTimer_ =
            timers_->singleShot(timed_round::kQuestionTime, [this] { guarded([this] { onQuestionTimeout(); }); });
        recentTargets_.append(targetKey(question));
        while (recentTargets_.size() > timed_round::kRecentTargets) recentTargets_.removeFirst();
    }

    void startTicker() {
        ticker_.reset();
        ticker_ = timers_->periodic(timed_round::kTick, [this] { guarded([this] { updateCountdown(); }); });
    }

    void updateCountdown() {
        if (!value_ || value_->phase == IntrusionPhase::finished || value_->phase == IntrusionPhase::unavailable)
            return;
        const Instant now = clock_();
        const Micros round = remaining(roundStartedAt_, now, timed_round::kRoundLength);
        // The question countdown stands still while the feedback card shows.
        const Micros question = value_->phase == IntrusionPhase::playing
                                    ? remaining(questionShownAt_, now, timed_round::kQuestionTime)
                                    : value_->questionRemaining;
        publish(value_->copyWith(question, round));
    }

    void onQuestionTimeout() {
        if (!value_ || value_->phase != IntrusionPhase::playing || recording_ || !questionShownAt_) return;
        // Nobody awaits a time-out: its failure is logged here and the screen shows nothing.
        runLoggingFailure(recordAnswer(std::nullopt, *questionShownAt_, true), logPrefix());
    }

    void onRoundTimeUp() {
        if (recording_) {
            roundEndPending_ = true;  // the answer in flight still counts; recordAnswer ends the round
            return;
        }
        if (value_ && value_->phase != IntrusionPhase::finished && value_->phase != IntrusionPhase::unavailable)
            finish(*value_);
    }

    void finish(const State &counters) {
        cancelTimers();
        State s = counters;
        s.phase = IntrusionPhase::finished;
        s.question.reset();
        s.feedback.reset();
        s.questionRemaining = Micros::zero();
        s.roundRemaining = Micros::zero();
        publish(std::move(s));
    }

    QCoro::Task<> recordAnswer(std::optional<QString> selected, Instant shownAt, bool timedOut) {
        if (!value_ || value_->phase != IntrusionPhase::playing || !value_->question || recording_) co_return;
        const State before = *value_;
        recording_ = true;
        questionTimer_.reset();
        auto life = life_;
        Instant now;
        bool correct = false;
        std::optional<StampRecord> stamp;
        try {
            now = clock_();
            const Micros elapsed = elapsedSince(shownAt, now);
            correct = !timedOut && selected && isCorrectAnswer(*before.question, *selected);
            const Rating rating = autoRatingForIntrusion(correct, elapsed, timedOut);
            stamp = co_await persistAnswer(correct, elapsed, now, *before.question, rating);
        } catch (...) {
            // A disposed controller is left alone; the failure still reaches the caller.
            if (!life->alive) throw;
            recording_ = false;
            // The round timer fired while this answer was being stored: nothing else would end
            // the round now, so end it here, without the answer that failed.
            if (roundEndPending_) {
                roundEndPending_ = false;
                if (value_) finish(*value_);
            }
            throw;
        }
        if (!life->alive) co_return;

        State counted = before;
        if (stamp) counted.newStamps.append(*stamp);
        counted.answered += 1;
        if (correct) counted.score += 1;
        counted.streak = correct ? before.streak + 1 : 0;
        counted.bestStreak = std::max(before.bestStreak, counted.streak);
        countAnswer(*before.question, correct, counted.categoryCounts);

        if (!roundEndPending_ && !roundExpired(now)) {
            State s = counted;
            s.phase = IntrusionPhase::feedback;
            s.feedback = IntrusionAnswerFeedback{correct, timedOut, timedOut ? std::nullopt : selected};
            s.questionRemaining = remaining(shownAt, now, timed_round::kQuestionTime);
            s.roundRemaining = remaining(roundStartedAt_, now, timed_round::kRoundLength);
            recording_ = false;
            publish(std::move(s));
        } else {
            roundEndPending_ = false;
            finish(counted);
            recording_ = false;
        }
    }

    std::shared_ptr<Source> source_;
    Clock clock_;
    std::shared_ptr<TimerService> timers_;
    std::shared_ptr<Life> life_;
    Listener listener_;
    std::optional<State> value_;
    std::unique_ptr<TimerHandle> questionTimer_;
    std::unique_ptr<TimerHandle> roundTimer_;
    std::unique_ptr<TimerHandle> ticker_;
    std::optional<Instant> roundStartedAt_;
    std::optional<Instant> questionShownAt_;
    QList<QString> recentTargets_;
    bool recording_ = false;
    bool roundEndPending_ = false;
};

}  // namespace mirelto

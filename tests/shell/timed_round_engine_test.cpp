// The timed round engine on a manual clock: countdowns, time-outs, the end of the round with and
// without an answer in flight, failed recordings, exclusions and the controller's disposal.

#include "features/games/common/intrusion_round_controller.h"
#include "support/await.h"

#include <gtest/gtest.h>

#include <QCoro/QCoroFuture>
#include <QCoreApplication>
#include <QPromise>

#include <deque>
#include <stdexcept>

namespace mirelto {
namespace {

using namespace std::chrono_literals;
using testing::spinUntil;

// Equality compares the key alone, which lets a test check that two states hold the same question.
struct Question {
    QString key;
    bool operator==(const Question &) const = default;
};

// A question source the tests steer through its public fields. Each call of nextQuestion records
// its exclusions, waits on the gate, then fails, takes a scripted key, reports that nothing is
// left or makes up a key, in that order.
class ScriptedSource final : public IntrusionQuestionSourceBase<Question> {
public:
    bool available = true;
    // Questions handed out in turn; when empty, `nothingLeft` decides between none and a new key.
    std::deque<QString> keys;
    bool nothingLeft = false;
    int failures = 0;  // the next calls that fail
    std::optional<QFuture<void>> gate;  // when set, nextQuestion waits for it
    // One entry per call of nextQuestion in call order, failed calls included, so its size also
    // tells how many questions were asked for.
    std::vector<QSet<QString>> exclusions;
    int made = 0;

    QCoro::Task<bool> isAvailable() override { co_return available; }
    QCoro::Task<std::optional<Question>> nextQuestion(QSet<QString> exclude) override {
        // Recorded before the wait and the failure, so a call that is still pending or that throws
        // leaves its entry too.
        exclusions.push_back(exclude);
        if (gate) co_await *gate;
        // A failure is used up before a key is taken, so the key stays at the front for the retry:
        // with keys a and b, a failed second call still leaves b to be handed out.
        if (failures > 0) {
            --failures;
            throw std::runtime_error("archivio non raggiungibile");
        }
        if (!keys.empty()) {
            // Copied before pop_front, which destroys the element that front refers to.
            QString k = keys.front();
            keys.pop_front();
            co_return Question{k};
        }
        if (nothingLeft) co_return std::nullopt;
        // Made-up keys run k1, k2, k3, so successive questions differ. Scripted keys do not
        // advance the number.
        co_return Question{QStringLiteral("k%1").arg(++made)};
    }
};

// What one completed recording received, kept for the tests to check the elapsed time and the
// rating the controller worked out.
struct Persisted {
    bool correct;
    Micros elapsed;
    Rating rating;
    QString key;
};

// Answers "right" are correct; recordings are immediate unless the test holds them.
class TestController final : public IntrusionRoundController<Question> {
public:
    using IntrusionRoundController::IntrusionRoundController;
    // Shared, so that a test and a recording still under way can both keep the log after the
    // controller is destroyed.
    std::shared_ptr<std::vector<Persisted>> persisted = std::make_shared<std::vector<Persisted>>();
    std::optional<QFuture<std::optional<StampRecord>>> hold;  // the next recording waits for it
    // Makes one recording throw; the next call of persistAnswer takes it and sets it back to
    // false.
    bool failNext = false;

protected:
    QString targetKey(const Question &q) const override { return q.key; }
    bool isCorrectAnswer(const Question &, const QString &selected) const override {
        return selected == QLatin1String("right");
    }
    // Wrong answers leave the map alone, so the key is missing until the first correct one.
    void countAnswer(const Question &, bool correct, QMap<QString, int> &counts) const override {
        if (correct) counts[QStringLiteral("right")] += 1;
    }
    QCoro::Task<std::optional<StampRecord>> persistAnswer(bool correct, Micros elapsed, Instant, Question q,
                                                          Rating rating) override {
        // Only values from here on: the recording outlives a disposed controller.
        auto log = persisted;
        auto held = hold;
        // Cleared before any wait, so the hold applies to one recording and a later one runs
        // straight through even while this one is pending.
        hold.reset();
        const bool fail = std::exchange(failNext, false);
        std::optional<StampRecord> stamp;
        if (held) stamp = co_await *held;
        // Thrown after the wait, so a test can combine hold and failNext to make a recording fail
        // at a moment it chooses.
        if (fail) throw std::runtime_error("disk full");
        // Reached only on success, so the size of the log is the number of recordings that
        // completed.
        log->push_back({correct, elapsed, rating, q.key});
        // Empty unless a held future supplied a stamp.
        co_return stamp;
    }
    QString logPrefix() const override { return QStringLiteral("TestController: "); }
};

// Answers "right" and notes whether the answer's caller saw a failure.
QCoro::Task<> answerNoting(TestController &controller, bool *failed) {
    // The flag stays false on success. The controller and the flag are not copied, so both must
    // outlive the call.
    try {
        co_await controller.answer(QStringLiteral("right"));
    } catch (const std::exception &) {
        *failed = true;
    }
}

// A future that the test completes by hand: whatever waits on future() stays suspended until the
// test calls finish(), after addResult() where T is not void.
template <class T>
struct Held {
    QPromise<T> promise;
    // Started at once, so the future reports itself as running until the test finishes it.
    Held() { promise.start(); }
    QFuture<T> future() { return promise.future(); }
};

// Controller, timers and clock share one manual time. In these tests advance() moves the clock and
// fires the timers that fall due, while lag() moves the clock alone, as if the event loop were
// late.
class TimedRoundEngine : public ::testing::Test {
protected:
    Instant start = utcInstant(2026, 3, 10, 9, 0);
    std::shared_ptr<ManualTimerService> timers = std::make_shared<ManualTimerService>(start);
    std::shared_ptr<ScriptedSource> source = std::make_shared<ScriptedSource>();
    std::unique_ptr<TestController> controller;
    // Each state the listener received, in order. Only a controller made by build() has the
    // listener.
    std::vector<IntrusionRoundUiState<Question>> published;

    // Replaces any earlier controller. The listener is attached before the controller builds, so
    // states published during that step are collected too. It waits for the first question, so a
    // test that holds the source back must not use it.
    void build() {
        controller = std::make_unique<TestController>(source, timers->clock(), timers);
        controller->setStateListener([this](const auto &s) { published.push_back(s); });
        testing::await(controller->build());
    }
    // Needs a controller that already has a state; a test that calls controller->build() itself
    // must first wait for has_value().
    const IntrusionRoundUiState<Question> &state() const { return *controller->state(); }
    // Several passes, because a continuation run in one pass can queue an event that only the next
    // one delivers.
    void settle() {
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    }
    // Starts the answer without awaiting it, since a held recording would otherwise block the test
    // before it could release the hold. A failure goes to runLoggingFailure and does not reach the
    // test.
    void answer(const QString &text) {
        auto t = runLoggingFailure(controller->answer(text), QStringLiteral("test: "));
        settle();
    }
    // Waits for the step to end, so a failure of the source is thrown into the test.
    void next() {
        testing::await(controller->next());
    }
};

TEST_F(TimedRoundEngine, WithoutMaterialTheRoundIsUnavailableAndNoTimerRuns) {
    for (const bool available : {false, true}) {
        SCOPED_TRACE(available);
        source->available = available;
        source->nothingLeft = true;  // available but no first question: unavailable too
        build();
        EXPECT_EQ(state().phase, IntrusionPhase::unavailable);
        EXPECT_EQ(state().questionRemaining, Micros::zero());
        EXPECT_EQ(state().roundRemaining, Micros::zero());
        EXPECT_EQ(timers->activeTimers(), 0);
        // Twice the length of a round, so a question or round timer left running would have fired
        // by now.
        timers->advance(120s);
        EXPECT_EQ(state().phase, IntrusionPhase::unavailable);
        EXPECT_TRUE(controller->persisted->empty());
    }
}

TEST_F(TimedRoundEngine, CountdownsFallEverySecondAndTheQuestionOneStandsStillDuringFeedback) {
    build();
    EXPECT_EQ(state().phase, IntrusionPhase::playing);
    EXPECT_EQ(state().questionRemaining, 10s);
    EXPECT_EQ(state().roundRemaining, 60s);
    EXPECT_EQ(state().score, 0);
    EXPECT_EQ(state().answered, 0);
    timers->advance(3s);
    EXPECT_EQ(state().questionRemaining, 7s);
    EXPECT_EQ(state().roundRemaining, 57s);
    timers->advance(1200ms);
    answer(QStringLiteral("right"));
    ASSERT_EQ(state().phase, IntrusionPhase::feedback);
    // 3 s plus 1.2 s makes 4.2 s: 10 - 4.2 = 5.8 for the question and 60 - 4.2 = 55.8 for the
    // round. The answer brings both up to its exact time, between two ticks.
    EXPECT_EQ(state().questionRemaining, 5800ms);
    EXPECT_EQ(state().roundRemaining, 55800ms);
    ASSERT_EQ(controller->persisted->size(), 1u);
    EXPECT_EQ(controller->persisted->at(0).elapsed, 4200ms);
    EXPECT_EQ(controller->persisted->at(0).rating, Rating::good);
    timers->advance(2800ms);  // two ticks (5 s and 6 s after the start)
    EXPECT_EQ(state().questionRemaining, 5800ms);
    // 4.2 s plus 2.8 s is 7 s since the start, so the round is at 60 - 7 = 53 while the question
    // keeps its 5.8.
    EXPECT_EQ(state().roundRemaining, 53s);
    // No time-out while the card shows: the question timer stopped with the answer.
    timers->advance(20s);
    EXPECT_EQ(state().phase, IntrusionPhase::feedback);
    EXPECT_EQ(controller->persisted->size(), 1u);
}

TEST_F(TimedRoundEngine, ATimeOutCountsAsAnsweredWrongRatedAgainWithoutSelection) {
    build();
    answer(QStringLiteral("right"));
    next();
    // A streak must exist first, or the reset to 0 below would prove nothing.
    ASSERT_EQ(state().streak, 1);
    timers->advance(10s);
    // The time-out stores its answer through a coroutine, so the event loop has to run before the
    // result is read.
    settle();
    ASSERT_EQ(state().phase, IntrusionPhase::feedback);
    ASSERT_TRUE(state().feedback);
    EXPECT_TRUE(state().feedback->timedOut);
    EXPECT_FALSE(state().feedback->correct);
    EXPECT_FALSE(state().feedback->selected);
    EXPECT_EQ(state().answered, 2);
    EXPECT_EQ(state().score, 1);
    EXPECT_EQ(state().streak, 0);
    EXPECT_EQ(state().bestStreak, 1);
    ASSERT_EQ(controller->persisted->size(), 2u);
    EXPECT_EQ(controller->persisted->at(1).rating, Rating::again);
    // A time-out is recorded with the whole 10 s of the question.
    EXPECT_EQ(controller->persisted->at(1).elapsed, 10s);
    EXPECT_FALSE(controller->persisted->at(1).correct);
    EXPECT_EQ(state().questionRemaining, Micros::zero());
}

TEST_F(TimedRoundEngine, RatingsStreaksAndCountersFollowTheAnswers) {
    build();
    struct Step {
        Micros after;
        const char *text;
        Rating rating;
    };
    // The times sit on the limits between ratings: 2.5 s and 6 s both still give good, and one
    // millisecond more gives hard. The last step is as quick as the first, which was easy, but a
    // wrong answer is rated again whatever its speed.
    const std::vector<Step> steps = {{1s, "right", Rating::easy},   {2500ms, "right", Rating::good},
                                     {6s, "right", Rating::good},   {6001ms, "right", Rating::hard},
                                     {100ms, "right", Rating::easy}, {1s, "wrong", Rating::again}};
    for (const Step &s : steps) {
        // No timer fires here, so the elapsed time has to come from the clock and not from counted
        // ticks.
        timers->lag(s.after);
        answer(QString::fromLatin1(s.text));
        ASSERT_EQ(state().phase, IntrusionPhase::feedback);
        EXPECT_EQ(controller->persisted->back().rating, s.rating) << s.after.count();
        EXPECT_EQ(state().feedback->selected, QString::fromLatin1(s.text));
        next();
    }
    // Five right answers in a row, then a wrong one: the score and the best streak stay at 5 while
    // the streak falls to 0.
    EXPECT_EQ(state().score, 5);
    EXPECT_EQ(state().answered, 6);
    EXPECT_EQ(state().streak, 0);
    EXPECT_EQ(state().bestStreak, 5);
    EXPECT_EQ(state().categoryCounts.value(QStringLiteral("right")), 5);
    EXPECT_EQ(state().result(), (IntrusionRoundResult{5, 6, 5}));
}

TEST_F(TimedRoundEngine, TheTwoMostRecentTargetsAreExcluded) {
    source->keys = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")};
    build();
    for (int i = 0; i < 3; ++i) {
        answer(QStringLiteral("right"));
        next();
    }
    // One call from build() and one from each of the three next() calls.
    ASSERT_EQ(source->exclusions.size(), 4u);
    EXPECT_TRUE(source->exclusions[0].isEmpty());
    EXPECT_EQ(source->exclusions[1], (QSet<QString>{QStringLiteral("a")}));
    EXPECT_EQ(source->exclusions[2], (QSet<QString>{QStringLiteral("a"), QStringLiteral("b")}));
    // After c the oldest target, a, drops out of the set and could be asked again.
    EXPECT_EQ(source->exclusions[3], (QSet<QString>{QStringLiteral("b"), QStringLiteral("c")}));
    EXPECT_EQ(state().question->key, QStringLiteral("d"));
}

TEST_F(TimedRoundEngine, TheRoundEndsSixtySecondsAfterTheFirstQuestionShows) {
    // Building the first question takes 5 s: that time is not part of the round.
    Held<void> slow;
    source->gate = slow.future();
    // Built by hand, because the fixture's build() would wait for the gate and never return to the
    // line that opens it.
    controller = std::make_unique<TestController>(source, timers->clock(), timers);
    auto building = controller->build();
    timers->lag(5s);
    slow.promise.finish();
    source->gate.reset();
    spinUntil([&] { return controller->state().has_value(); });
    // The first question times out 10 s after it showed; its card then waits.
    timers->advance(59s);
    EXPECT_EQ(state().phase, IntrusionPhase::feedback);
    // The clock is at 5 + 59 = 64 s, yet a second is left, because the 60 s count from the moment
    // the question showed.
    EXPECT_EQ(state().roundRemaining, 1s);
    EXPECT_EQ(state().answered, 1);
    timers->advance(1s);
    EXPECT_EQ(state().phase, IntrusionPhase::finished);
    EXPECT_EQ(timers->activeTimers(), 0);
}

TEST_F(TimedRoundEngine, AnOpenQuestionAtTheEndOfTheRoundIsNotCounted) {
    build();
    // With advance() the question would time out at 10 s; lag() keeps it open so it can still be
    // answered at 55 s.
    timers->lag(55s);
    answer(QStringLiteral("right"));
    next();
    // The second question has 10 s but the round only 5, so the round ends first and the question
    // is dropped, neither answered nor timed out.
    timers->advance(5s);
    EXPECT_EQ(state().phase, IntrusionPhase::finished);
    EXPECT_EQ(state().answered, 1);
    EXPECT_EQ(controller->persisted->size(), 1u);
}

TEST_F(TimedRoundEngine, TheRoundTimerEndsTheRoundWhileTheFeedbackShows) {
    build();
    timers->lag(55s);
    answer(QStringLiteral("right"));
    ASSERT_EQ(state().phase, IntrusionPhase::feedback);
    timers->advance(5s);
    EXPECT_EQ(state().phase, IntrusionPhase::finished);
    // The finished state lets go of the question and its card but keeps the counters.
    EXPECT_FALSE(state().question);
    EXPECT_FALSE(state().feedback);
    EXPECT_EQ(state().score, 1);
    EXPECT_EQ(state().answered, 1);
    EXPECT_EQ(state().roundRemaining, Micros::zero());
}

TEST_F(TimedRoundEngine, ContinueAfterTheRoundExpiredEndsItEvenBeforeItsTimerFired) {
    build();
    timers->lag(50s);
    answer(QStringLiteral("right"));
    // 50 + 11 = 61 s, one past the end, so next() has to compare the clock itself and cannot rely
    // on the timer.
    timers->lag(11s);  // the event loop is late: the round timer has not fired yet
    next();
    EXPECT_EQ(state().phase, IntrusionPhase::finished);
    EXPECT_EQ(source->exclusions.size(), 1u);  // no question was asked for
}

TEST_F(TimedRoundEngine, ASourceWithNoMoreQuestionsEndsTheRound) {
    source->keys = {QStringLiteral("a")};
    source->nothingLeft = true;
    build();
    answer(QStringLiteral("wrong"));
    // The clock has not moved, so it is the empty reply of the source that ends the round, and the
    // timers must be stopped with it.
    next();
    EXPECT_EQ(state().phase, IntrusionPhase::finished);
    EXPECT_EQ(state().answered, 1);
    EXPECT_EQ(timers->activeTimers(), 0);
}

TEST_F(TimedRoundEngine, AFailedNextQuestionKeepsTheFeedbackForAnotherContinua) {
    source->keys = {QStringLiteral("a"), QStringLiteral("b")};
    build();
    answer(QStringLiteral("right"));
    // A copy, to compare with the state after the failed step.
    const IntrusionRoundUiState<Question> feedback = state();
    ASSERT_EQ(feedback.phase, IntrusionPhase::feedback);
    source->failures = 1;
    EXPECT_THROW(testing::await(controller->next()), std::runtime_error);
    // The card stays as it was, and the round goes on with the next "Continua".
    EXPECT_EQ(state().phase, IntrusionPhase::feedback);
    EXPECT_EQ(state().question, feedback.question);
    EXPECT_EQ(state().score, 1);
    timers->advance(1s);
    next();
    EXPECT_EQ(state().phase, IntrusionPhase::playing);
    EXPECT_EQ(state().question->key, QStringLiteral("b"));
    EXPECT_EQ(state().score, 1);
    // Still 1: asking again for the question does not count the answer a second time.
    EXPECT_EQ(state().answered, 1);
}

TEST_F(TimedRoundEngine, AnAnswerInFlightWhenTheRoundEndsCountsWithoutFeedback) {
    build();
    timers->lag(59s);
    Held<std::optional<StampRecord>> store;
    // Set before the answer, because persistAnswer picks up the hold when it is called.
    controller->hold = store.future();
    answer(QStringLiteral("right"));
    EXPECT_TRUE(controller->isRecording());
    // A second tap and the ticker during the recording.
    answer(QStringLiteral("wrong"));
    // 59 + 2 = 61 s, past the end of the round. The end is put off until the store has replied, so
    // the phase must still be playing.
    timers->advance(2s);  // the round timer fires while the answer is stored
    EXPECT_EQ(state().phase, IntrusionPhase::playing);
    const StampRecord stamp{QStringLiteral("木"), timers->now(), 5};
    store.promise.addResult(std::optional<StampRecord>(stamp));
    store.promise.finish();
    spinUntil([&] { return state().phase != IntrusionPhase::playing; });
    EXPECT_EQ(state().phase, IntrusionPhase::finished);
    EXPECT_FALSE(state().feedback);
    EXPECT_EQ(state().score, 1);
    EXPECT_EQ(state().answered, 1);
    // The first tap was counted, not the second, which would have been wrong.
    EXPECT_EQ(state().streak, 1);
    // The stamp returned by persistAnswer travels through the controller into the final state.
    EXPECT_EQ(state().newStamps, QList<StampRecord>{stamp});
    // The first recording had already taken the hold, so a second one would have gone straight
    // into the log. One entry shows that the second tap recorded nothing.
    EXPECT_EQ(controller->persisted->size(), 1u);
    EXPECT_EQ(timers->activeTimers(), 0);
}

TEST_F(TimedRoundEngine, AFailedStoreAfterTheRoundTimerFiredEndsTheRoundWithoutTheAnswer) {
    build();
    // One counted answer first, so the checks at the end can tell "unchanged" from "reset".
    answer(QStringLiteral("right"));
    next();
    timers->lag(58s);
    Held<std::optional<StampRecord>> store;
    controller->hold = store.future();
    controller->failNext = true;
    bool failed = false;
    // Not the fixture's answer(), which would swallow the failure this test waits for.
    auto t = answerNoting(*controller, &failed);
    // 58 + 3 = 61 s: the round timer fires while the recording is held, and the failure that
    // follows has to end the round.
    timers->advance(3s);
    // persistAnswer reads the result of the future before it throws, so a value is needed even
    // here.
    store.promise.addResult(std::nullopt);
    store.promise.finish();
    spinUntil([&] { return failed; });
    EXPECT_EQ(state().phase, IntrusionPhase::finished);
    EXPECT_EQ(state().answered, 1);
    EXPECT_EQ(state().score, 1);
    EXPECT_FALSE(controller->isRecording());
    EXPECT_EQ(timers->activeTimers(), 0);
}

TEST_F(TimedRoundEngine, AFailedStoreLeavesTheQuestionOpenToAnswerAgain) {
    build();
    timers->advance(2s);
    controller->failNext = true;
    bool failed = false;
    auto t = answerNoting(*controller, &failed);
    settle();
    ASSERT_TRUE(failed);
    EXPECT_EQ(state().phase, IntrusionPhase::playing);
    EXPECT_EQ(state().answered, 0);
    // Its timer stopped: no time-out follows.
    timers->advance(15s);
    EXPECT_EQ(state().phase, IntrusionPhase::playing);
    EXPECT_TRUE(controller->persisted->empty());
    answer(QStringLiteral("right"));
    EXPECT_EQ(state().phase, IntrusionPhase::feedback);
    // 2 + 15 = 17 s: the time runs from when the question showed, not from the failed attempt, and
    // may exceed the 10 s limit because the question timer has stopped.
    EXPECT_EQ(controller->persisted->at(0).elapsed, 17s);
    next();
    // The round timer still ends the round.
    timers->advance(60s);
    EXPECT_EQ(state().phase, IntrusionPhase::finished);
}

// A Qt message handler is a plain function and cannot capture, so the target list is passed
// through this global. While it is null the handler drops messages.
QStringList *capturedLines = nullptr;
void captureDebug(QtMsgType, const QMessageLogContext &, const QString &msg) {
    if (capturedLines) capturedLines->append(msg);
}

TEST_F(TimedRoundEngine, AFailedTimeOutIsOneDebugLineAndTheScreenKeepsItsQuestion) {
    QStringList lines;
    capturedLines = &lines;
    const QtMessageHandler previous = qInstallMessageHandler(captureDebug);
    build();
    // A time-out has no caller to receive the exception, so the controller has to log it.
    controller->failNext = true;
    timers->advance(10s);
    settle();
    // Restored before the first assertion: ASSERT_EQ returns from the test when it fails, which
    // would leave the handler writing to a list that no longer exists.
    qInstallMessageHandler(previous);
    capturedLines = nullptr;
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0], QStringLiteral("TestController: disk full"));
    EXPECT_EQ(state().phase, IntrusionPhase::playing);
    EXPECT_FALSE(controller->isRecording());
}

TEST_F(TimedRoundEngine, ARecordingInFlightWhenTheControllerGoesCompletesAndPublishesNothing) {
    build();
    Held<std::optional<StampRecord>> store;
    controller->hold = store.future();
    // Keeps the log alive and reachable once the controller is gone.
    auto persisted = controller->persisted;
    answer(QStringLiteral("right"));
    const size_t before = published.size();
    // Destroyed while persistAnswer is suspended. The recording goes on with its own copies, and
    // the controller's timers must stop right here.
    controller.reset();
    EXPECT_EQ(timers->activeTimers(), 0);
    store.promise.addResult(std::nullopt);
    store.promise.finish();
    spinUntil([&] { return !persisted->empty(); });
    // Gives a late publication the chance to arrive before the count is compared.
    settle();
    EXPECT_EQ(persisted->size(), 1u);
    EXPECT_EQ(published.size(), before);
    EXPECT_EQ(timers->activeTimers(), 0);
}

TEST_F(TimedRoundEngine, ContinuePressedTwiceDuringItsWaitShowsOneQuestion) {
    build();
    answer(QStringLiteral("right"));
    Held<void> slow;
    // Set after build(), so only the calls of next() wait on it. Both start before it opens.
    source->gate = slow.future();
    auto first = controller->next();
    auto second = controller->next();
    slow.promise.finish();
    spinUntil([&] { return state().phase == IntrusionPhase::playing; });
    settle();
    EXPECT_EQ(state().phase, IntrusionPhase::playing);
    EXPECT_EQ(state().answered, 1);
    // One question timer, one round timer and the ticker, with nothing left over from the second
    // press.
    EXPECT_EQ(timers->activeTimers(), 3);
}

}  // namespace
}  // namespace mirelto

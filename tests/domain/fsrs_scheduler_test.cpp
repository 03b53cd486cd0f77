/*
 * Checks the FSRS scheduler at two levels: the bare formulas against fixed numbers, then whole
 * reviews that turn a card, a rating and a time into a new state and a log record. Most review
 * tests switch fuzz off so that due times are exact; the fuzz tests script the random draws, or
 * check only bounds when the source is the default one. Where a test recomputes its expectation
 * through the fsrs functions, it relies on the formula tests for the numbers themselves. review
 * leaves its input alone, so one card can be reviewed several times from the same starting point.
 */
#include "domain/fsrs_scheduler.h"

#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <limits>

using namespace mirelto;
using namespace std::chrono;

namespace {

// Hands out the given draws in order, then repeats the last one.
class ScriptedRandom final : public RandomSource {
public:
    // The script needs at least one draw, because nextDouble reads the front element without
    // checking for an empty deque.
    explicit ScriptedRandom(std::deque<double> draws) : draws_(std::move(draws)) {}
    double nextDouble() override {
        ++calls;
        const double v = draws_.front();
        // The last draw stays in the deque, so later calls keep getting it and front() remains
        // valid.
        if (draws_.size() > 1) draws_.pop_front();
        return v;
    }
    // Tests read this to prove whether a review consumed a draw at all, which the due date alone
    // might not show.
    int calls = 0;

private:
    std::deque<double> draws_;
};

// With fuzz off, the due date is the plain rounded interval and the 0.5 draw has no effect on it.
FsrsScheduler unfuzzed() { return FsrsScheduler(std::make_shared<ScriptedRandom>(std::deque{0.5}), false); }

const Instant kT0 = utcInstant(2026, 3, 1, 9, 0, 0);

// Builds a stored card directly, without the scheduler, so tests can hold combinations that a
// normal review would not leave behind. due is simply set to lastReview; expected due dates are
// counted from the review time instead.
CardState state(CardPhase phase, std::optional<int> step, std::optional<double> s,
                std::optional<double> d, Instant lastReview, int count = 3) {
    CardState c;
    c.phase = phase;
    c.step = step;
    c.stability = s;
    c.difficulty = d;
    c.due = lastReview;
    c.lastReview = lastReview;
    c.reviewCount = count;
    return c;
}

}  // namespace

TEST(FsrsFormulas, InitialValuesAndDifficultyUpdate) {
    // The value is 0.9^-5 - 1. It scales the forgetting curve so that recall is 90% when the
    // elapsed days equal the stability, which the retrievability check with 10 and 10.0 confirms.
    EXPECT_DOUBLE_EQ(fsrs::factor(), 0.6935087808430285);
    const double s0[] = {0.2172, 1.1771, 3.2602, 16.1507};
    const double d0[] = {7.0114, 6.243132948566265, 4.884631634813845, 2.482438522375997};
    const double fromFive[] = {7.296110448026617, 6.1393696369155055, 4.982628825804394,
                               3.8258880146932825};
    for (Rating r : kAllRatings) {
        // Ratings count from 1 (Again) to 4 (Easy), while the tables start at index 0.
        const int i = ratingValue(r) - 1;
        EXPECT_DOUBLE_EQ(fsrs::initialStability(r), s0[i]) << i;
        EXPECT_DOUBLE_EQ(fsrs::initialDifficulty(r), d0[i]) << i;
        // Harder answers raise difficulty and easier ones lower it. Good adds no change of its
        // own, only a small pull towards Easy's initial value: 5.0 - 0.0069 * (5.0 - 2.4824) =
        // 4.9826.
        EXPECT_NEAR(fsrs::nextDifficulty(5.0, r), fromFive[i], 1e-12) << i;
    }
    // Two Easy answers in a row reach the lower bound.
    EXPECT_EQ(fsrs::nextDifficulty(fsrs::nextDifficulty(1.5, Rating::easy), Rating::easy), 1.0);
    EXPECT_NEAR(fsrs::retrievability(10, 10.0), 0.9, 1e-12);
    // Negative elapsed days count as none, so recall is still certain.
    EXPECT_EQ(fsrs::retrievability(-1, 10.0), 1.0);
    // A seeded card (S 60) answered Hard on the same day.
    EXPECT_NEAR(fsrs::shortTermStability(60.0, Rating::hard), 20.155692780808756, 1e-9);
    // Good never lowers S on the same day.
    EXPECT_EQ(fsrs::shortTermStability(100.0, Rating::good), 100.0);
}

TEST(FsrsFormulas, IntervalRoundsHalfToEvenWithinBounds) {
    // Ties go to the even neighbour: 3.5 and 4.5 both give 4, where rounding half away from zero
    // would turn 4.5 into 5.
    EXPECT_EQ(fsrs::nextIntervalDays(3.5), 4);
    EXPECT_EQ(fsrs::nextIntervalDays(4.5), 4);
    EXPECT_EQ(fsrs::nextIntervalDays(4.51), 5);
    // This rounds to 0 days and is raised to the minimum of 1.
    EXPECT_EQ(fsrs::nextIntervalDays(0.0005), 1);
    EXPECT_EQ(fsrs::nextIntervalDays(36500.4), 36500);
    // The cap has to apply before the value becomes an int, since 1e12 does not fit in 32 bits.
    EXPECT_EQ(fsrs::nextIntervalDays(1e12), 36500);
}

TEST(FsrsFormulas, FuzzRangesMatchTheReferenceTable) {
    struct Row {
        int interval, min, max;
    };
    // The half-width is 1 plus 15% of the days between 2.5 and 7, 10% of those between 7 and 20,
    // and 5% of those beyond 20. For 16 that is 1 + 0.675 + 0.9 = 2.575, so 13.425 and 18.575
    // round to 13 and 19. The last rows show the upper end capped at 36500.
    const Row rows[] = {{3, 2, 4},       {4, 3, 5},       {5, 4, 6},         {6, 4, 8},
                        {7, 5, 9},       {8, 6, 10},      {10, 8, 12},       {15, 13, 17},
                        {16, 13, 19},    {20, 17, 23},    {21, 18, 24},      {30, 27, 33},
                        {50, 46, 54},    {60, 55, 65},    {100, 93, 107},    {365, 345, 385},
                        {1000, 948, 1052}, {10000, 9498, 10502}, {36000, 34198, 36500},
                        {36500, 34673, 36500}};
    for (const Row &r : rows) {
        const auto range = fsrs::fuzzRange(r.interval);
        // The range is dereferenced next, so a missing one must end the test here.
        ASSERT_TRUE(range) << r.interval;
        EXPECT_EQ(*range, (fsrs::FuzzRange{r.min, r.max})) << r.interval;
        // The draw's ends: U = 0 gives min, U just below 1 gives max + 1 (capped at 36500).
        EXPECT_EQ(fsrs::fuzzedIntervalDays(r.interval, 0.0), r.min) << r.interval;
        // The draw is spread over max - min + 1 and then rounded, which is how it can pass max.
        // For 16: 13 + 0.9999999 * 7 = 19.9999993, which rounds to 20.
        EXPECT_EQ(fsrs::fuzzedIntervalDays(r.interval, 0.9999999), std::min(r.max + 1, 36500))
            << r.interval;
    }
    // Intervals under 2.5 days have no range, so the draw is ignored and the interval comes back
    // unchanged.
    EXPECT_FALSE(fsrs::fuzzRange(1));
    EXPECT_FALSE(fsrs::fuzzRange(2));
    EXPECT_EQ(fsrs::fuzzedIntervalDays(2, 0.99), 2);
}

// Expected values follow the FSRS-6 formulas step by step (computed independently).
TEST(FsrsScheduler, FollowsAFullCardHistory) {
    const FsrsScheduler scheduler = unfuzzed();
    struct Step {
        Rating rating;
        Micros after;  // since the previous review
        CardPhase phase;
        std::optional<int> step;
        double stability, difficulty;
        Micros interval;
    };
    // Each row starts from the state the previous row produced, so an early mistake carries
    // through the rest. Once in review, the interval is the new stability rounded to days: 3.536
    // gives 4, 13.732 gives 14, 30.836 gives 31. The reviews after 17 and 8 days come later than
    // the planned 14 and 4, so the time actually elapsed must drive the update, not the planned
    // interval.
    const Step history[] = {
        {Rating::good, 0min, CardPhase::learning, 1, 3.2602, 4.884631634813845, 10min},
        {Rating::good, 10min, CardPhase::review, std::nullopt, 3.536243655619573,
         4.868056502338024, days(4)},
        {Rating::good, days(4), CardPhase::review, std::nullopt, 13.732137380726128,
         4.851595738276286, days(14)},
        {Rating::again, days(17), CardPhase::relearning, 0, 2.6645119018644103,
         7.217396282140251, 10min},
        {Rating::good, 10min, CardPhase::review, std::nullopt, 2.9751409253508556,
         7.184725073597877, days(3)},
        {Rating::hard, days(3), CardPhase::review, std::nullopt, 4.067009099092377,
         7.803587976767878, days(4)},
        {Rating::easy, days(8), CardPhase::review, std::nullopt, 30.836317337321777,
         7.2587361604750305, days(31)},
    };
    CardState card = CardState::newCard(kT0);
    Instant now = kT0;
    int n = 0;
    for (const Step &s : history) {
        now += s.after;
        const ReviewOutcome out = scheduler.review(card, s.rating, now);
        SCOPED_TRACE(n);
        EXPECT_EQ(out.state.phase, s.phase);
        EXPECT_EQ(out.state.step, s.step);
        // Both optionals are dereferenced below, so an empty one must stop the test.
        ASSERT_TRUE(out.state.stability && out.state.difficulty);
        EXPECT_NEAR(*out.state.stability, s.stability, 1e-9);
        EXPECT_NEAR(*out.state.difficulty, s.difficulty, 1e-9);
        EXPECT_EQ(out.state.due, now + s.interval);
        EXPECT_EQ(out.state.lastReview, now);
        // n is raised here, after the trace used it: failures name the row from 0, while the first
        // review must give a count of 1.
        EXPECT_EQ(out.state.reviewCount, ++n);
        // What the review log keeps.
        EXPECT_EQ(out.rating, s.rating);
        EXPECT_EQ(out.reviewedAt, now);
        EXPECT_EQ(out.due, out.state.due);
        // The previous values are compared with the card as it was before this review, so card may
        // be replaced only after these checks.
        EXPECT_EQ(out.previousPhase, card.phase);
        EXPECT_EQ(out.previousStability, card.stability);
        EXPECT_EQ(out.previousDifficulty, card.difficulty);
        card = out.state;
    }
}

TEST(FsrsScheduler, StepTransitions) {
    const FsrsScheduler scheduler = unfuzzed();
    const Instant last = kT0 - 5min;  // same day: short-term update
    struct Case {
        CardPhase phase;
        std::optional<int> step;
        Rating rating;
        CardPhase phaseAfter;
        std::optional<int> stepAfter;
        std::optional<Micros> interval;  // none: whole days from the new stability
    };
    // Learning has steps of 60s and 600s, relearning a single one of 600s. Hard on the first of
    // two steps waits their average, (60 + 600) / 2 = 330s. Hard on a lone step waits one and a
    // half times it, 900s. On the second learning step Hard repeats that step's 600s. Again goes
    // back to step 0, and a review card answered Again enters relearning.
    const Case cases[] = {
        {CardPhase::learning, 0, Rating::again, CardPhase::learning, 0, 60s},
        {CardPhase::learning, 0, Rating::hard, CardPhase::learning, 0, 330s},
        {CardPhase::learning, 0, Rating::good, CardPhase::learning, 1, 600s},
        {CardPhase::learning, 0, Rating::easy, CardPhase::review, std::nullopt, std::nullopt},
        {CardPhase::learning, 1, Rating::again, CardPhase::learning, 0, 60s},
        {CardPhase::learning, 1, Rating::hard, CardPhase::learning, 1, 600s},
        {CardPhase::learning, 1, Rating::good, CardPhase::review, std::nullopt, std::nullopt},
        {CardPhase::relearning, 0, Rating::again, CardPhase::relearning, 0, 600s},
        {CardPhase::relearning, 0, Rating::hard, CardPhase::relearning, 0, 900s},
        {CardPhase::relearning, 0, Rating::good, CardPhase::review, std::nullopt, std::nullopt},
        {CardPhase::review, std::nullopt, Rating::again, CardPhase::relearning, 0, 600s},
        {CardPhase::review, std::nullopt, Rating::hard, CardPhase::review, std::nullopt,
         std::nullopt},
        // A step past the end: Again restarts, anything else graduates.
        {CardPhase::learning, 5, Rating::again, CardPhase::learning, 0, 60s},
        {CardPhase::learning, 5, Rating::hard, CardPhase::review, std::nullopt, std::nullopt},
        {CardPhase::relearning, 1, Rating::good, CardPhase::review, std::nullopt, std::nullopt},
    };
    for (const Case &c : cases) {
        const CardState before = state(c.phase, c.step, 2.0, 5.0, last);
        const ReviewOutcome out = scheduler.review(before, c.rating, kT0);
        SCOPED_TRACE(toString(before).toStdString() + " " + toString(c.rating).toStdString());
        EXPECT_EQ(out.state.phase, c.phaseAfter);
        EXPECT_EQ(out.state.step, c.stepAfter);
        // With the last review five minutes earlier, the same short-term formula applies in every
        // phase; phase and step decide only where the card goes and how long it waits.
        EXPECT_NEAR(*out.state.stability, fsrs::shortTermStability(2.0, c.rating), 1e-12);
        EXPECT_NEAR(*out.state.difficulty, fsrs::nextDifficulty(5.0, c.rating), 1e-12);
        // Cases without a fixed wait take the interval from the returned stability, so this also
        // checks that due and stability agree.
        const Micros interval =
            c.interval.value_or(days(fsrs::nextIntervalDays(*out.state.stability)));
        EXPECT_EQ(out.state.due, kT0 + interval);
    }
}

// Whole elapsed days choose the formula. Below 1 it is shortTermStability, which takes no
// retrievability; from 1 on it is nextStability.
TEST(FsrsScheduler, ElapsedDaysAreWholeAndNegativeCountsAsSameDay) {
    const FsrsScheduler scheduler = unfuzzed();
    // 23h59m: still the same day, short-term.
    auto r1 = scheduler.review(state(CardPhase::review, std::nullopt, 10.0, 5.0, kT0 - 24h + 1min),
                               Rating::good, kT0);
    EXPECT_DOUBLE_EQ(*r1.state.stability, fsrs::shortTermStability(10.0, Rating::good));
    // A last review in the future (clock moved back) is treated as the same day.
    auto r2 = scheduler.review(state(CardPhase::review, std::nullopt, 10.0, 5.0, kT0 + 3h),
                               Rating::again, kT0);
    EXPECT_DOUBLE_EQ(*r2.state.stability, fsrs::shortTermStability(10.0, Rating::again));
    // 1 day 23 hours counts as 1 day.
    auto r3 = scheduler.review(state(CardPhase::review, std::nullopt, 10.0, 5.0, kT0 - 47h),
                               Rating::good, kT0);
    // 47 hours truncate to 1 day, so recall is computed for day 1, not for 1.96 days.
    // nextStability takes difficulty before stability, two doubles that are easy to swap.
    EXPECT_DOUBLE_EQ(*r3.state.stability,
                     fsrs::nextStability(5.0, 10.0, fsrs::retrievability(1, 10.0), Rating::good));
}

TEST(FsrsScheduler, FuzzOnlyWhenTheCardEndsInReview) {
    // The first draw gives the bottom of the range, the second the top, and the top then repeats
    // for every later draw.
    auto random = std::make_shared<ScriptedRandom>(std::deque{0.0, 0.9999999});
    const FsrsScheduler scheduler(random);
    const CardState seeded = state(CardPhase::review, std::nullopt, 100.0, 5.0, kT0 - days(100));
    // Recomputes the interval before fuzz, since the expected due dates are the ends of the range
    // around it.
    const int plain = fsrs::nextIntervalDays(
        fsrs::nextStability(5.0, 100.0, fsrs::retrievability(100, 100.0), Rating::good));
    const auto range = *fsrs::fuzzRange(plain);

    EXPECT_EQ(scheduler.review(seeded, Rating::good, kT0).due, kT0 + days(range.min));
    EXPECT_EQ(scheduler.review(seeded, Rating::good, kT0).due, kT0 + days(range.max + 1));
    // One draw for each fuzzed review.
    EXPECT_EQ(random->calls, 2);

    // Steps are never fuzzed, and neither are intervals of 1 or 2 days.
    scheduler.review(CardState::newCard(kT0), Rating::good, kT0);
    scheduler.review(seeded, Rating::again, kT0);
    scheduler.review(CardState::newCard(kT0), Rating::hard, kT0);
    // The card does graduate to review, but its new stability still rounds to 1 day, which is too
    // short to fuzz.
    const auto graduated = scheduler.review(
        state(CardPhase::learning, 1, 1.0, 5.0, kT0 - 10min), Rating::good, kT0);
    EXPECT_EQ(graduated.due, kT0 + days(1));
    // The count has not moved, so none of the four reviews above took a draw.
    EXPECT_EQ(random->calls, 2);

    // An Easy first answer graduates at once and is fuzzed around 16 days.
    const auto easy = scheduler.review(CardState::newCard(kT0), Rating::easy, kT0);
    EXPECT_EQ(easy.state.phase, CardPhase::review);
    EXPECT_EQ(easy.due, kT0 + days(20));  // 16 -> 13..19, drawn at the top: max + 1
    EXPECT_EQ(random->calls, 3);
}

TEST(FsrsScheduler, DefaultBuildFuzzesWithinTheRange) {
    // The default source is not scripted, so the test can check only that fuzz is on and that
    // results stay within bounds.
    const FsrsScheduler scheduler;
    EXPECT_TRUE(scheduler.config().fuzz);
    const CardState seeded = state(CardPhase::review, std::nullopt, 60.0, 5.0, kT0 - days(60));
    const int plain = fsrs::nextIntervalDays(
        fsrs::nextStability(5.0, 60.0, fsrs::retrievability(60, 60.0), Rating::good));
    const auto range = *fsrs::fuzzRange(plain);
    for (int i = 0; i < 50; ++i) {
        // The local variable hides std::chrono::days from its own initializer on, which is why the
        // type is written in full there.
        const auto days = floor<std::chrono::days>(scheduler.review(seeded, Rating::good, kT0).due - kT0).count();
        EXPECT_GE(days, range.min);
        // The bound is one above the range because a draw near 1 rounds up past max.
        EXPECT_LE(days, range.max + 1);
    }
}

// Stored states the formulas cannot work on are reviewed as new cards, never read as garbage.
TEST(FsrsScheduler, DamagedStatesAreReviewedAsNewCards) {
    const FsrsScheduler scheduler = unfuzzed();
    const Instant last = kT0 - days(3);
    // A usable card has finite stability above zero and a finite, valid difficulty, and in
    // learning or relearning also a step of 0 or more. One broken value is enough to set aside the
    // others, however sound they are. A step past the end is not damage; StepTransitions covers
    // it.
    const CardState damaged[] = {
        state(CardPhase::review, std::nullopt, std::nullopt, 5.0, last),
        state(CardPhase::review, std::nullopt, 20.0, std::nullopt, last),
        state(CardPhase::relearning, 0, std::nullopt, std::nullopt, last),
        state(CardPhase::learning, 1, 4.0, std::nullopt, last),
        state(CardPhase::learning, std::nullopt, 4.0, 5.0, last),
        state(CardPhase::learning, -1, 4.0, 5.0, last),
        state(CardPhase::relearning, std::nullopt, 4.0, 5.0, last),
        state(CardPhase::relearning, -3, 4.0, 5.0, last),
        // Values the scheduler never writes, as an edited or foreign file may hold them.
        state(CardPhase::review, std::nullopt, 0.0, 5.0, last),
        state(CardPhase::review, std::nullopt, -5.0, 5.0, last),
        state(CardPhase::review, std::nullopt, 20.0, -1.0, last),
        state(CardPhase::relearning, 0, std::numeric_limits<double>::infinity(), 5.0, last),
        state(CardPhase::learning, 1, 4.0, std::numeric_limits<double>::infinity(), last),
    };
    for (const CardState &before : damaged) {
        for (Rating rating : kAllRatings) {
            SCOPED_TRACE(toString(before).toStdString() + " " + toString(rating).toStdString());
            const ReviewOutcome out = scheduler.review(before, rating, kT0);
            const ReviewOutcome fresh = scheduler.review(CardState::newCard(kT0), rating, kT0);
            CardState expected = fresh.state;
            // The review count survives the restart: the stored 3 becomes 4, where a truly new
            // card would give 1.
            expected.reviewCount = before.reviewCount + 1;
            EXPECT_EQ(out.state, expected);
            // The record keeps the damaged values as they were stored, not those of the new card
            // used in their place.
            EXPECT_EQ(out.previousPhase, before.phase);
            EXPECT_EQ(out.previousStability, before.stability);
            EXPECT_EQ(out.previousDifficulty, before.difficulty);
        }
    }
}

TEST(FsrsScheduler, ReviewWithoutLastReviewTakesNothingAsRemembered) {
    const FsrsScheduler scheduler = unfuzzed();
    CardState seeded = state(CardPhase::review, std::nullopt, 60.0, 5.0, kT0);
    // state() always fills lastReview, so it has to be cleared afterwards.
    seeded.lastReview.reset();
    const ReviewOutcome out = scheduler.review(seeded, Rating::good, kT0);
    // Without a last review, recall is taken as 0.0 in the long-term formula. The card is not
    // treated as damaged: its stability of 60 and difficulty of 5 still count.
    EXPECT_DOUBLE_EQ(*out.state.stability, fsrs::nextStability(5.0, 60.0, 0.0, Rating::good));
    EXPECT_EQ(out.state.lastReview, kT0);
}

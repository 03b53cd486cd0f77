/*
 * Pins the limits at which the three rating functions change their answer, with times in
 * microseconds on both sides of most limits so that a swapped < and <= shows up.
 */
#include "domain/auto_rating.h"

#include <gtest/gtest.h>

using namespace mirelto;

namespace {
Micros us(long long v) { return Micros(v); }
}  // namespace

TEST(AutoRating, MultipleChoiceBoundaries) {
    struct Case {
        bool correct;
        long long elapsed;
        Rating rating;
    };
    // Easy ends just before 3 s, while good still holds at exactly 8 s. A wrong answer gives again
    // however fast it was.
    const Case cases[] = {
        {true, 2'999'999, Rating::easy}, {true, 3'000'000, Rating::good},
        {true, 8'000'000, Rating::good}, {true, 8'000'001, Rating::hard},
        {false, 1'000'000, Rating::again}, {false, 20'000'000, Rating::again},
    };
    for (const Case &c : cases)
        EXPECT_EQ(autoRatingForMultipleChoice(c.correct, us(c.elapsed)), c.rating) << c.elapsed;
}

TEST(AutoRating, IntrusionBoundaries) {
    struct Case {
        bool correct;
        long long elapsed;
        bool timedOut;
        Rating rating;
    };
    // The limits are 2.5 s and 6 s. A correct answer at 1 s would be easy, but timedOut overrides
    // it.
    const Case cases[] = {
        {true, 2'499'999, false, Rating::easy}, {true, 2'500'000, false, Rating::good},
        {true, 6'000'000, false, Rating::good}, {true, 6'000'001, false, Rating::hard},
        {false, 1'000'000, false, Rating::again}, {true, 1'000'000, true, Rating::again},
    };
    for (const Case &c : cases)
        EXPECT_EQ(autoRatingForIntrusion(c.correct, us(c.elapsed), c.timedOut), c.rating)
            << c.elapsed;
}

TEST(AutoRating, ComposeBoundaries) {
    struct Case {
        long long elapsed;
        int errors;
        bool surrendered;
        Rating rating;
    };
    // Surrender or three errors give again, and one or two errors give hard whatever the time
    // shown. Time decides only without errors, with exactly 20 s still easy; a count of -1 is
    // treated like zero.
    const Case cases[] = {
        {5'000'000, 0, true, Rating::again},   {5'000'000, 3, false, Rating::again},
        {5'000'000, 2, false, Rating::hard},   {30'000'000, 1, false, Rating::hard},
        {20'000'000, 0, false, Rating::easy},  {20'000'001, 0, false, Rating::good},
        {1'000'000, -1, false, Rating::easy},
    };
    for (const Case &c : cases)
        EXPECT_EQ(autoRatingForCompose(us(c.elapsed), c.errors, c.surrendered), c.rating)
            << c.elapsed << " " << c.errors;
}

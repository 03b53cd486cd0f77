// The meters of the timed games' countdowns: the whole seconds shown and the bar's fill.

#include "features/games/common/game_views.h"

#include <gtest/gtest.h>

namespace mirelto {
namespace {

using namespace std::chrono_literals;

TEST(GameCountdownRules, SecondsAreTheCeilingOfWholeMillisecondsAndTheFillStaysInRange) {
    struct Case {
        Micros remaining;
        Micros total;
        int seconds;
        double fill;
    };
    // Microseconds are dropped before rounding up, so 9001 ms shows 10 but 999 us shows 0. The
    // fill is capped at 1 while the seconds are not: 70 s of 60 s shows 70. A total of zero or
    // less gives an empty bar.
    const std::vector<Case> cases = {
        {9300ms, 10s, 10, 0.93}, {9001ms, 10s, 10, 0.9001}, {9000ms, 10s, 9, 0.9},
        {1ms, 10s, 1, 0.0001},   {999us, 10s, 0, 0.0},      {0ms, 10s, 0, 0.0},
        {-3s, 10s, 0, 0.0},      {70s, 60s, 70, 1.0},       {5s, 0s, 5, 0.0},
        {5s, -1s, 5, 0.0},       {57s, 60s, 57, 0.95},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.remaining.count());
        EXPECT_EQ(countdownSeconds(c.remaining), c.seconds);
        // The tolerance is tight enough to tell 999 us of 10 s, about 0.0001, from the expected 0.
        EXPECT_NEAR(countdownFill(c.remaining, c.total), c.fill, 1e-9);
    }
}

}  // namespace
}  // namespace mirelto

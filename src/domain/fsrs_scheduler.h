#pragma once

#include "domain/random_source.h"
#include "domain/scheduling.h"

#include <array>
#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace mirelto {

// The FSRS-6 formulas with the default parameters this app schedules with. Pure functions, kept
// apart from the scheduler so they can be checked one by one.
namespace fsrs {

inline constexpr std::array<double, 21> kDefaultWeights = {
    0.2172, 1.1771, 3.2602, 16.1507, 7.0114, 0.57,   2.0966, 0.0069, 1.5261, 0.112, 1.0178,
    1.849,  0.1133, 0.3127, 2.2934,  0.2191, 3.0004, 0.7536, 0.3332, 0.1437, 0.2,
};
inline constexpr double kDesiredRetention = 0.9;
inline constexpr int kMaximumIntervalDays = 36500;
inline constexpr double kMinStability = 0.001;
inline constexpr double kMinDifficulty = 1.0;
inline constexpr double kMaxDifficulty = 10.0;

double decay();   // -w20
double factor();  // 0.9^(1/decay) - 1

double initialStability(Rating g);
double initialDifficulty(Rating g);
// R(t, S) for whole elapsed days t (negative counts as 0).
double retrievability(long long elapsedDays, double stability);
// Long-term update (at least one day since the last review).
double nextStability(double difficulty, double stability, double retrievability, Rating g);
// Update for a review on the same day as the previous one.
double shortTermStability(double stability, Rating g);
double nextDifficulty(double difficulty, Rating g);
// Whole days, rounded half to even, within 1..36500.
int nextIntervalDays(double stability);

// Whole days between two instants, floored (a negative span gives -1 or less).
long long elapsedDays(Instant from, Instant to);

struct FuzzRange {
    int min = 0;
    int max = 0;
    bool operator==(const FuzzRange &) const = default;
};
// The range a fuzzed interval is drawn from; none for intervals of 2 days or fewer.
std::optional<FuzzRange> fuzzRange(int intervalDays);
// The fuzzed interval for a uniform draw u in [0, 1); values from min to max + 1 can occur.
int fuzzedIntervalDays(int intervalDays, double u);

}  // namespace fsrs

struct FsrsConfig {
    std::vector<Micros> learningSteps{std::chrono::minutes(1), std::chrono::minutes(10)};
    std::vector<Micros> relearningSteps{std::chrono::minutes(10)};
    bool fuzz = true;

    bool operator==(const FsrsConfig &) const = default;
};

// The app's scheduler: FSRS-6 with the default weights, steps of 1 and 10 minutes, one
// relearning step of 10 minutes, retention 0.9, at most 36500 days, fuzz on. Thread-safe: the
// only mutable part, the fuzz draw, is serialised.
class FsrsScheduler final : public Scheduler {
public:
    // What the app builds: fuzz drawn from an unseeded system source.
    FsrsScheduler();
    // For tests: a given random source, and fuzz that can be switched off.
    explicit FsrsScheduler(std::shared_ptr<RandomSource> random, bool fuzz = true);
    FsrsScheduler(std::shared_ptr<RandomSource> random, FsrsConfig config);

    const FsrsConfig &config() const { return config_; }

    // Schedules one answer given at `now`. A stored state that cannot be scheduled as it stands
    // (stability or difficulty missing, zero, negative or not finite outside a new card, a
    // missing or negative step while learning or relearning) is reviewed as a new card for that
    // rating.
    ReviewOutcome review(const CardState &state, Rating rating, Instant now) const override;

private:
    int drawFuzzedInterval(int intervalDays) const;

    std::shared_ptr<RandomSource> random_;
    FsrsConfig config_;
    mutable std::mutex randomMutex_;
};

}  // namespace mirelto

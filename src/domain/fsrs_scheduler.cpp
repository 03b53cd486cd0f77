#include "domain/fsrs_scheduler.h"

#include <algorithm>
#include <cmath>

namespace mirelto {
namespace fsrs {
namespace {

constexpr const auto &w = kDefaultWeights;
constexpr Micros kDay = std::chrono::hours(24);

int g(Rating r) { return ratingValue(r); }

double clampStability(double s) { return std::max(s, kMinStability); }
double clampDifficulty(double d) { return std::clamp(d, kMinDifficulty, kMaxDifficulty); }

// Rounds half to even, like the reference arithmetic (the default FE_TONEAREST mode).
double roundHalfEven(double x) { return std::nearbyint(x); }

}  // namespace

double decay() { return -w[20]; }
double factor() {
    static const double value = std::pow(kDesiredRetention, 1.0 / decay()) - 1.0;
    return value;
}

double initialStability(Rating r) { return clampStability(w[g(r) - 1]); }

double initialDifficulty(Rating r) {
    return clampDifficulty(w[4] - std::exp(w[5] * (g(r) - 1)) + 1.0);
}

double retrievability(long long elapsedDays, double stability) {
    const double t = static_cast<double>(std::max(0LL, elapsedDays));
    return std::pow(1.0 + factor() * t / stability, decay());
}

double nextStability(double d, double s, double r, Rating rating) {
    double next = 0;
    if (rating == Rating::again) {
        const double longTerm = w[11] * std::pow(d, -w[12]) * (std::pow(s + 1.0, w[13]) - 1.0) *
                                std::exp((1.0 - r) * w[14]);
        const double shortTerm = s / std::exp(w[17] * w[18]);
        next = std::min(longTerm, shortTerm);
    } else {
        const double hardPenalty = rating == Rating::hard ? w[15] : 1.0;
        const double easyBonus = rating == Rating::easy ? w[16] : 1.0;
        next = s * (1.0 + std::exp(w[8]) * (11.0 - d) * std::pow(s, -w[9]) *
                              (std::exp((1.0 - r) * w[10]) - 1.0) * hardPenalty * easyBonus);
    }
    return clampStability(next);
}

double shortTermStability(double s, Rating rating) {
    double increase = std::exp(w[17] * (g(rating) - 3 + w[18])) * std::pow(s, -w[19]);
    if (rating == Rating::good || rating == Rating::easy) increase = std::max(increase, 1.0);
    return clampStability(s * increase);
}

double nextDifficulty(double d, Rating rating) {
    const double delta = -(w[6] * (g(rating) - 3));
    const double damped = d + (10.0 - d) * delta / 9.0;
    const double reverted = w[7] * initialDifficulty(Rating::easy) + (1.0 - w[7]) * damped;
    return clampDifficulty(reverted);
}

int nextIntervalDays(double stability) {
    // At retention 0.9 the interval modifier is 1: the interval is S up to an ulp.
    static const double modifier = std::pow(kDesiredRetention, 1.0 / decay()) - 1.0;
    const double interval = (stability / factor()) * modifier;
    // Clamp while still a double: a huge stability must not overflow the integer.
    const double days = std::clamp(roundHalfEven(interval), 1.0, double(kMaximumIntervalDays));
    return static_cast<int>(days);
}

long long elapsedDays(Instant from, Instant to) {
    return std::chrono::floor<std::chrono::days>(to - from).count();
}

std::optional<FuzzRange> fuzzRange(int intervalDays) {
    if (intervalDays < 2.5) return std::nullopt;
    struct Band {
        double start, end, factor;
    };
    static constexpr Band bands[] = {{2.5, 7.0, 0.15}, {7.0, 20.0, 0.1}, {20.0, INFINITY, 0.05}};
    const double ivl = intervalDays;
    double delta = 1.0;
    for (const Band &b : bands) delta += b.factor * std::max(std::min(ivl, b.end) - b.start, 0.0);
    int lo = static_cast<int>(roundHalfEven(ivl - delta));
    int hi = static_cast<int>(roundHalfEven(ivl + delta));
    lo = std::max(2, lo);
    hi = std::min(hi, kMaximumIntervalDays);
    lo = std::min(lo, hi);
    return FuzzRange{lo, hi};
}

int fuzzedIntervalDays(int intervalDays, double u) {
    const auto range = fuzzRange(intervalDays);
    if (!range) return intervalDays;
    const double drawn = u * (range->max - range->min + 1) + range->min;
    return std::min(static_cast<int>(roundHalfEven(drawn)), kMaximumIntervalDays);
}

}  // namespace fsrs

namespace {

// A stored value the formulas can take: a positive finite number. Zero, a negative or an infinite
// stability or difficulty turns the powers and logarithms into NaN, and a NaN interval into a due
// time thousands of years away.
bool isUsable(const std::optional<double> &v) { return v && std::isfinite(*v) && *v > 0.0; }

// A state the formulas can work on as it stands. Anything else (a stability or difficulty lost or
// out of range outside a new card, a lost or negative step while learning or relearning) is
// reviewed as a new card rather than fed to arithmetic that would read garbage.
bool isSchedulable(const CardState &s) {
    const bool isNew = s.phase == CardPhase::learning && !s.stability && !s.difficulty;
    if (!isNew && (!isUsable(s.stability) || !isUsable(s.difficulty))) return false;
    if (s.phase != CardPhase::review && (!s.step || *s.step < 0)) return false;
    return true;
}

}  // namespace

FsrsScheduler::FsrsScheduler() : FsrsScheduler(makeSystemRandom(), FsrsConfig{}) {}

FsrsScheduler::FsrsScheduler(std::shared_ptr<RandomSource> random, bool fuzz)
    : FsrsScheduler(std::move(random), FsrsConfig{.fuzz = fuzz}) {}

FsrsScheduler::FsrsScheduler(std::shared_ptr<RandomSource> random, FsrsConfig config)
    : random_(random ? std::move(random) : makeSystemRandom()), config_(std::move(config)) {}

int FsrsScheduler::drawFuzzedInterval(int intervalDays) const {
    if (!config_.fuzz || !fsrs::fuzzRange(intervalDays)) return intervalDays;
    double u = 0;
    {
        std::lock_guard lock(randomMutex_);
        u = random_->nextDouble();
    }
    return fsrs::fuzzedIntervalDays(intervalDays, u);
}

ReviewOutcome FsrsScheduler::review(const CardState &input, Rating rating, Instant now) const {
    using namespace std::chrono;
    const CardState card = isSchedulable(input) ? input : CardState::newCard(now);

    CardState next = card;
    // Stability first (from the old difficulty), then difficulty.
    if (card.phase == CardPhase::learning && !card.stability && !card.difficulty) {
        next.stability = fsrs::initialStability(rating);
        next.difficulty = fsrs::initialDifficulty(rating);
    } else {
        const double s = *card.stability;
        const double d = *card.difficulty;
        const std::optional<long long> days =
            card.lastReview ? std::optional(fsrs::elapsedDays(*card.lastReview, now)) : std::nullopt;
        if (days && *days < 1) {
            next.stability = fsrs::shortTermStability(s, rating);
        } else {
            // A reviewed card always has a last review; without one nothing is taken as
            // remembered.
            const double r = days ? fsrs::retrievability(*days, s) : 0.0;
            next.stability = fsrs::nextStability(d, s, r, rating);
        }
        next.difficulty = fsrs::nextDifficulty(d, rating);
    }

    std::optional<Micros> interval;  // a step interval; none means "whole days from S"
    auto graduate = [&] {
        next.phase = CardPhase::review;
        next.step.reset();
    };
    if (card.phase == CardPhase::review) {
        if (rating == Rating::again && !config_.relearningSteps.empty()) {
            next.phase = CardPhase::relearning;
            next.step = 0;
            interval = config_.relearningSteps.front();
        }
    } else {
        const std::vector<Micros> &steps = card.phase == CardPhase::learning
                                               ? config_.learningSteps
                                               : config_.relearningSteps;
        const auto count = static_cast<long long>(steps.size());
        const long long s = *card.step;
        if (steps.empty() || (s >= count && rating != Rating::again)) {
            graduate();
        } else {
            switch (rating) {
            case Rating::again:
                next.step = 0;
                interval = steps.front();
                break;
            case Rating::hard:
                if (s == 0 && count == 1) interval = steps[0] * 3 / 2;
                else if (s == 0) interval = (steps[0] + steps[1]) / 2;
                else interval = steps[static_cast<size_t>(s)];
                break;
            case Rating::good:
                if (s + 1 == count) {
                    graduate();
                } else {
                    next.step = static_cast<int>(s + 1);
                    interval = steps[static_cast<size_t>(s + 1)];
                }
                break;
            case Rating::easy:
                graduate();
                break;
            }
        }
    }

    if (!interval) {
        int days = fsrs::nextIntervalDays(*next.stability);
        if (next.phase == CardPhase::review) days = drawFuzzedInterval(days);
        interval = days * fsrs::kDay;
    }
    next.due = now + *interval;
    next.lastReview = now;
    next.reviewCount = input.reviewCount + 1;

    ReviewOutcome outcome;
    outcome.state = next;
    outcome.rating = rating;
    outcome.reviewedAt = now;
    outcome.previousPhase = input.phase;
    outcome.previousStability = input.stability;
    outcome.previousDifficulty = input.difficulty;
    outcome.due = next.due;
    return outcome;
}

}  // namespace mirelto

// Reviews per second of the FSRS scheduler over a mixed sequence of card states and ratings.
#include "domain/fsrs_scheduler.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

using namespace mirelto;
using namespace std::chrono;

namespace {

struct Review {
    CardState state;
    Rating rating;
    Instant now;
};

// New cards, both learning steps, relearning and review cards of many stabilities, reviewed
// on the same day, on time and late, with every rating.
std::vector<Review> mixedReviews() {
    const Instant base = utcInstant(2026, 3, 1, 9);
    std::vector<Review> out;
    SeededRandomSource random(42);
    for (int i = 0; i < 4096; ++i) {
        const Rating rating = kAllRatings[static_cast<size_t>(random.nextInt(4))];
        CardState s = CardState::newCard(base);
        switch (i % 5) {
        case 0: break;  // new card
        case 1:
        case 2:
            s.step = i % 5 - 1;
            s.stability = 0.5 + random.nextDouble() * 3;
            s.difficulty = 1 + random.nextDouble() * 9;
            s.lastReview = base - minutes(1 + random.nextInt(30));
            break;
        case 3:
            s.phase = CardPhase::relearning;
            s.step = 0;
            s.stability = 0.5 + random.nextDouble() * 10;
            s.difficulty = 1 + random.nextDouble() * 9;
            s.lastReview = base - minutes(10);
            break;
        default:
            s.phase = CardPhase::review;
            s.step.reset();
            s.stability = 0.1 + random.nextDouble() * 400;
            s.difficulty = 1 + random.nextDouble() * 9;
            s.lastReview = base - hours(random.nextInt(24 * 600));
            break;
        }
        s.reviewCount = random.nextInt(50);
        out.push_back({s, rating, base});
    }
    return out;
}

void BM_ReviewMixed(benchmark::State &state) {
    const FsrsScheduler scheduler;  // as the app builds it: fuzz on, system random source
    const std::vector<Review> reviews = mixedReviews();
    size_t i = 0;
    for (auto _ : state) {
        const Review &r = reviews[i];
        benchmark::DoNotOptimize(scheduler.review(r.state, r.rating, r.now));
        i = (i + 1) % reviews.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ReviewMixed);

// One card's history: each outcome feeds the next review, answered when due.
void BM_ReviewChained(benchmark::State &state) {
    const FsrsScheduler scheduler;
    const Rating pattern[] = {Rating::good, Rating::good, Rating::hard, Rating::again,
                              Rating::good, Rating::easy, Rating::good, Rating::again};
    CardState card = CardState::newCard(utcInstant(2026, 3, 1, 9));
    size_t i = 0;
    for (auto _ : state) {
        const ReviewOutcome out = scheduler.review(card, pattern[i % 8], card.due);
        card = out.state;
        if (++i % 64 == 0) card = CardState::newCard(utcInstant(2026, 3, 1, 9));
        benchmark::DoNotOptimize(card);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ReviewChained);

}  // namespace

BENCHMARK_MAIN();

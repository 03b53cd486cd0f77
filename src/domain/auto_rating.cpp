/*
 * Derives a rating from the outcome and time of an answer; failure is settled first, so speed
 * counts only for answers that passed.
 */
#include "domain/auto_rating.h"

namespace mirelto {
namespace {

// Correct answers: easy below `easyBelow`, hard above `hardAbove`, good in between (both ends
// included).
Rating bySpeed(Micros elapsed, Micros easyBelow, Micros hardAbove) {
    if (elapsed < easyBelow) return Rating::easy;
    if (elapsed > hardAbove) return Rating::hard;
    return Rating::good;
}

}  // namespace

Rating autoRatingForMultipleChoice(bool correct, Micros elapsed) {
    if (!correct) return Rating::again;
    return bySpeed(elapsed, Micros(3'000'000), Micros(8'000'000));
}

Rating autoRatingForIntrusion(bool correct, Micros elapsed, bool timedOut) {
    if (timedOut || !correct) return Rating::again;
    return bySpeed(elapsed, Micros(2'500'000), Micros(6'000'000));
}

Rating autoRatingForCompose(Micros elapsed, int errors, bool surrendered) {
    if (surrendered || errors > 2) return Rating::again;
    // The test above has already taken 3 or more errors, so this one sees only 1 or 2, whatever
    // the time.
    if (errors >= 1) return Rating::hard;
    // Exactly 20 s is still easy.
    return elapsed > Micros(20'000'000) ? Rating::good : Rating::easy;
}

}  // namespace mirelto

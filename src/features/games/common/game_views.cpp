/*
 * Both rules first cut the time to whole milliseconds, so less than 1 ms left counts as nothing.
 */
#include "features/games/common/game_views.h"

#include <algorithm>

namespace mirelto {

int countdownSeconds(Micros remaining) {
    const long long ms = remaining.count() / 1000;
    if (ms <= 0) return 0;
    return int((ms + 999) / 1000);
}

double countdownFill(Micros remaining, Micros total) {
    const long long totalMs = total.count() / 1000;
    if (totalMs <= 0) return 0;
    const long long ms = remaining.count() / 1000;
    // 12,000 ms of 10,000 gives 1.2, held to 1.
    return std::clamp(double(ms) / double(totalMs), 0.0, 1.0);
}

}  // namespace mirelto

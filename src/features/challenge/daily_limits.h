#pragma once

// How much one daily session holds, by the learner's daily-minutes setting.

namespace mirelto {

struct DailyLimits {
    int dueCards = 80;
    int newKanji = 6;
    int newKana = 10;

    bool operator==(const DailyLimits &) const = default;
};

// 10 -> 40/3/5, 20 -> 80/6/10, 30 -> 120/10/15; every other value as 20.
constexpr DailyLimits dailyLimitsFor(int dailyMinutes) {
    switch (dailyMinutes) {
        case 10: return {40, 3, 5};
        case 30: return {120, 10, 15};
        default: return {80, 6, 10};
    }
}

}  // namespace mirelto

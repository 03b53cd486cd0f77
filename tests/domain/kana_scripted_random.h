#pragma once

#include "domain/random_source.h"

#include <algorithm>
#include <deque>

namespace mirelto::test_support {

// Random source that plays back a script of draws (0 once it runs out) and counts the calls.
class ScriptedRandom final : public RandomSource {
public:
    explicit ScriptedRandom(std::deque<int> draws = {}) : draws_(std::move(draws)) {}
    double nextDouble() override { return 0.0; }
    int nextInt(int bound) override {
        ++calls;
        if (draws_.empty()) return 0;
        const int v = draws_.front();
        draws_.pop_front();
        return std::min(v, bound - 1);
    }
    int calls = 0;

private:
    std::deque<int> draws_;
};

}  // namespace mirelto::test_support

/*
 * Turns a 64-bit engine's output into doubles, from which nextInt derives integers.
 */
#include "domain/random_source.h"

#include <algorithm>

namespace mirelto {
namespace {
double unitFrom(std::mt19937_64 &engine) {
    // Some standard libraries can round generate_canonical up to 1.0; the factor keeps the result
    // below 1.
    return std::generate_canonical<double, 53>(engine) * (1.0 - 1e-16);
}
}  // namespace

int RandomSource::nextInt(int bound) {
    // Returns without consuming a draw.
    if (bound <= 1) return 0;
    return std::min(bound - 1, static_cast<int>(nextDouble() * bound));
}

SystemRandomSource::SystemRandomSource() {
    std::random_device device;
    std::seed_seq seq{device(), device(), device(), device()};
    engine_.seed(seq);
}

double SystemRandomSource::nextDouble() { return unitFrom(engine_); }
double SeededRandomSource::nextDouble() { return unitFrom(engine_); }

std::shared_ptr<RandomSource> makeSystemRandom() { return std::make_shared<SystemRandomSource>(); }

}  // namespace mirelto

#pragma once

#include <cstdint>
#include <memory>
#include <random>

namespace mirelto {

// Source of randomness behind everything that draws (the scheduler's fuzz, shuffles). Injected,
// so tests can fix or script the draws; the app uses an unseeded system source.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    // Uniform in [0, 1).
    virtual double nextDouble() = 0;
    // Uniform in [0, bound); bound must be positive.
    virtual int nextInt(int bound);
};

// Seeded from the operating system's entropy: not reproducible between runs.
class SystemRandomSource final : public RandomSource {
public:
    SystemRandomSource();
    double nextDouble() override;

private:
    std::mt19937_64 engine_;
};

// Reproducible sequence for a seed.
class SeededRandomSource final : public RandomSource {
public:
    explicit SeededRandomSource(std::uint64_t seed) : engine_(seed) {}
    double nextDouble() override;

private:
    std::mt19937_64 engine_;
};

std::shared_ptr<RandomSource> makeSystemRandom();

}  // namespace mirelto

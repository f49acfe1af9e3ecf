#pragma once
// One seeded generator for the whole game. The mapping from raw bits to ranges is our own, so the
// same seed gives the same numbers with every standard library (the web build uses libc++).
#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    explicit Random(std::uint32_t seed = 1) : gen_(seed) {}
    void seed(std::uint32_t s) { gen_.seed(s); }
    // Uniform in [0, 1).
    float value() { return static_cast<float>(gen_() >> 8) * (1.0f / 16777216.0f); }
    // Uniform in [lo, hi).
    float range(float lo, float hi) { return lo + (hi - lo) * value(); }
    // Uniform integer in [lo, hi); lo when the range is empty.
    int range(int lo, int hi) {
        if (hi <= lo) return lo;
        const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo);
        return static_cast<int>(lo + static_cast<std::int64_t>((static_cast<std::uint64_t>(gen_()) * span) >> 32));
    }

private:
    std::mt19937 gen_;
};

}  // namespace engine

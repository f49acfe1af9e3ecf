#pragma once
// One seeded generator for the whole game. The mapping from raw bits to ranges is our own, so the
// same seed gives the same numbers with every standard library (the web build uses libc++).
#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    explicit Random(std::uint32_t seed = 1) : gen_(seed), seed_(seed) {}
    void seed(std::uint32_t s) {
        gen_.seed(s);
        seed_ = s;
    }
    std::uint32_t seedValue() const { return seed_; }
    // A generator of its own, seeded from this one's seed and `stream`: the same seed gives the same
    // numbers there, and drawing from it leaves this generator's numbers as they were.
    Random derived(std::uint32_t stream) const {
        // splitmix32-style mixing, so that nearby seeds and streams give unrelated sequences
        std::uint32_t z = seed_ ^ (stream * 0x9e3779b9u);
        z = (z ^ (z >> 16)) * 0x85ebca6bu;
        z = (z ^ (z >> 13)) * 0xc2b2ae35u;
        return Random(z ^ (z >> 16));
    }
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
    std::uint32_t seed_;
};

}  // namespace engine

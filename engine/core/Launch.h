#pragma once
// What differs from one launch of the game to the next on a device: a seed for what a child must
// not learn to expect between runs (the grown-ups' gate's questions), and the wall clock at the
// start, in seconds since 1970, from which game time counts on (so that a lock-out can outlast a
// restart). Programs that must give the same run every time (the simulator, screenshots) derive
// both from their seed and a fixed clock instead. A world service; launchOf() falls back to that.
#include <cstdint>

#include "engine/core/Random.h"
#include "engine/core/World.h"

namespace engine {

struct Launch {
    std::uint32_t freshSeed = 1;
    std::int64_t wallClockAtStart = 0;

    // The fixed clock of runs that are the same every time: 2026-01-01 00:00 UTC.
    static constexpr std::int64_t kFixedClock = 1767225600;
    static Launch fixed(std::uint32_t seed) { return {Random(seed).derived(0x6c61756eu).seedValue(), kFixedClock}; }
    std::int64_t wallClock(const World& world) const { return wallClockAtStart + static_cast<std::int64_t>(world.time()); }
};

inline const Launch& launchOf(World& world) {
    if (const Launch* l = world.service<Launch>()) return *l;
    return world.own(std::make_unique<Launch>(Launch::fixed(world.random().seedValue())));
}

}  // namespace engine

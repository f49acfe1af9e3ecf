#include "game/autoplay/Plays.h"

namespace game {

namespace {
const char* const kParts[] = {"P1", "P2", "P3", "P4", "P5"};
// The middle of the trolley bed once the trolley stands.
const engine::Vec3 kOnTrolley{-1.55f, -1.82f, 0};
const engine::Vec3 kLevel1Next{3.76f, -2.18f, 0};
}  // namespace

// The child waits until the parts pulse (they can be picked up), drags each one onto the
// trolley, waits for the Next button to spring in and taps it.
void playLevel1(engine::World& world, Play& play) {
    play.waitFor([&world] {
        for (const char* part : kParts)
            if (!hasComponent(world, part, "Scene1Drag")) return false;
        return true;
    });
    play.waitSeconds(0.5);
    for (const char* part : kParts) play.drag(part, kOnTrolley, 30).waitSeconds(0.4);
    play.waitFor([&world] { return near(world, "Next", kLevel1Next); }).waitSeconds(0.5).tap("Next");
}

}  // namespace game

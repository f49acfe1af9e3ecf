#include "game/autoplay/Plays.h"

#include <string>

#include "engine/core/GameObject.h"

namespace game {

namespace {

const engine::Vec3 kLevel4Next{3.77f, -2.18f, 0};
// Where the child puts each plant: the middle of its bed.
const engine::Vec3 kBeds[] = {{-3.17f, 0.07f, 0}, {-2.14f, 0, 0}, {-1.09f, 0.08f, 0}, {1.39f, 0, 0}};
// The first plant is dropped on the grass below the beds once before it is planted.
const engine::Vec3 kNotABed{0.8f, -2.2f, 0};
// Long enough into a row (each takes five to six seconds of driving) to be well under way.
constexpr double kLevel4HoldBeforeLettingGo = 2;
constexpr double kLevel4PauseBetweenHolds = 0.6;

bool driveButtonReady(engine::World& world) {
    auto* b = world.find("BtnLawn");
    return b && b->activeInHierarchy() && buttonEnabled(world, "BtnLawn");
}

bool rowDone(engine::World& world, int row) {
    return !hasComponent(world, "mover" + std::to_string(row), "Lawn_Mover");
}

}  // namespace

// The child waits out the storm. For the first row it holds the drive button when it comes,
// lets go once halfway and presses again, and holds on until the mower has reached the end, when
// the button goes away. The button comes back for the second row: the same again, but at that
// row's end the child keeps holding, so the third mower sets off at once; the child lets go once
// on the way, presses again and holds to the end. Then it drags each plant to its bed (the first
// one is dropped on the grass once and comes back) and presses Next.
void playLevel4(engine::World& world, Play& play) {
    const engine::Vec3 button = positionOf(world, "BtnLawn");
    auto letGoOnce = [&play, button] {
        play.waitSeconds(kLevel4HoldBeforeLettingGo).up(button);
        play.waitSeconds(kLevel4PauseBetweenHolds).press("BtnLawn");
    };

    play.waitFor([&world] { return driveButtonReady(world); }).waitSeconds(0.4).press("BtnLawn");
    letGoOnce();
    play.waitFor([&world] { return !driveButtonReady(world); }).up(button);

    play.waitFor([&world] { return driveButtonReady(world); }).waitSeconds(0.4).press("BtnLawn");
    letGoOnce();
    play.waitFor([&world] { return rowDone(world, 2); });
    letGoOnce();
    play.waitFor([&world] { return rowDone(world, 3); }).up(button);

    for (int n = 1; n <= 4; ++n) {
        const std::string plant = "Plant" + std::to_string(n);
        play.waitFor([&world, plant] { return hasComponent(world, plant, "S4Drag"); }).waitSeconds(0.5);
        if (n == 1) play.drag(plant, kNotABed).waitSeconds(0.8);
        play.drag(plant, kBeds[n - 1]);
    }
    play.waitFor([&world] { return buttonEnabled(world, "Next") && near(world, "Next", kLevel4Next); })
        .waitSeconds(0.5)
        .tap("Next");
}

}  // namespace game

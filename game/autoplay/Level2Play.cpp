#include <cmath>

#include "game/autoplay/Plays.h"

namespace game {

namespace {

// Where the child puts each item: its place on the mower, or the middle of the patch it works.
constexpr engine::Vec3 kPartPlace{0.9f, -2.07f};
constexpr engine::Vec3 kWelderPlace{1.725f, -2.128f};
constexpr engine::Vec3 kWashHere{-0.4f, -1.6f};
constexpr engine::Vec3 kWipeHere{-0.3f, -1.8f};
constexpr engine::Vec3 kTirePlace{1.711f, -2.56f};
constexpr engine::Vec3 kWrenchPlace{1.827f, -2.586f};
constexpr engine::Vec3 kOilPlace{0.3f, -1.4f};

bool ready(engine::World& world, const char* item) { return hasComponent(world, item, "Scene2Drag"); }

bool wobbling(engine::World& world, const char* button) {
    return buttonEnabled(world, button) && hasComponent(world, button, "ButtonEffect");
}

// Picks the item up, takes it over the mower and scrubs back and forth there, holding on until
// the job is finished (the item loses its tool), then lets go.
void scrub(engine::World& world, Play& play, const char* item, engine::Vec3 at) {
    play.drag(item, at, 20, true);
    // The item works on every frame it is held inside; a child keeps it moving all the same.
    for (int i = 0; i < 40; ++i) {
        const float dx = (i % 2 == 0) ? 0.3f : -0.3f;
        play.move({at.x + dx, at.y + 0.1f * std::sin(static_cast<float>(i))});
    }
    play.waitFor([&world, item] { return !ready(world, item); });
    play.up(at);
}

}  // namespace

// The child fits the part, calls for each tool when its button wobbles and uses it on the mower,
// puts the tire on and tightens it, opens the oil can, pours, and presses Next.
void playLevel2(engine::World& world, Play& play) {
    play.waitFor([&world] { return ready(world, "part"); }).waitSeconds(0.5).drag("part", kPartPlace);

    play.waitFor([&world] { return wobbling(world, "btn1"); }).waitSeconds(0.5).tap("btn1");
    play.waitFor([&world] { return ready(world, "welder"); }).waitSeconds(0.5).drag("welder", kWelderPlace);

    play.waitFor([&world] { return wobbling(world, "btn2"); }).waitSeconds(0.5).tap("btn2");
    play.waitFor([&world] { return ready(world, "shower"); }).waitSeconds(0.5);
    scrub(world, play, "shower", kWashHere);

    play.waitFor([&world] { return wobbling(world, "btn3"); }).waitSeconds(0.5).tap("btn3");
    play.waitFor([&world] { return ready(world, "Towel"); }).waitSeconds(0.5);
    scrub(world, play, "Towel", kWipeHere);

    play.waitFor([&world] { return ready(world, "tire"); }).waitSeconds(0.5).drag("tire", kTirePlace);
    play.waitFor([&world] { return ready(world, "Wrench"); }).waitSeconds(0.5).drag("Wrench", kWrenchPlace);

    play.waitFor([&world] { return buttonEnabled(world, "lid"); }).waitSeconds(0.5).tap("lid");
    play.waitFor([&world] { return ready(world, "Oil"); }).waitSeconds(0.5).drag("Oil", kOilPlace);

    play.waitFor([&world] { return near(world, "Next", {3.52f, -2.18f}); }).waitSeconds(1).tap("Next");
}

}  // namespace game

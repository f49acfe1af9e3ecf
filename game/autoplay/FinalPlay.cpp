#include <memory>

#include "game/autoplay/Plays.h"

namespace game {

namespace {
constexpr double kWhileArriving = 2;  // the truck takes 3 s to arrive; by 2 s its door is on screen
constexpr engine::Vec3 kAboveTheBasket{-7.9f, 1.4f, 0};  // straight up: never over the truck
constexpr engine::Vec3 kOnTheTruck{-4.3f, -0.3f, 0};
constexpr engine::Vec3 kHomeLanded{3.46f, 0.3f, 0};
constexpr double kEnjoyTheEnd = 3;  // the fanfare and the glitter, before choosing
}  // namespace

// The child taps the door while the truck is still arriving (nothing happens) and again once it
// may; lifts the basket, lets go of it off the truck, then drags it onto the truck; taps the door
// once more; and when the end screen's buttons have landed (pressing Rate on its first end screen,
// and failing the grown-ups' gate) presses Replay after the first round of the game, Home after
// the second. A round is a start of level 1, counted in the child's
// memory; a run that starts at this level has played no round and goes Home.
void playFinal(engine::World& world, Play& play) {
    ChildMemory& memory = play.memory();
    const bool playAgain = memory.visitsTo("level1") == 1;
    auto doorOpen = [&world] { return buttonEnabled(world, "truckPart1"); };
    play.waitSeconds(kWhileArriving).tap("truckPart1");
    play.waitFor(doorOpen).waitSeconds(0.6).tap("truckPart1");
    play.waitFor([&world] { return hasComponent(world, "basket", "SceneFinalBasket"); }).waitSeconds(0.5);
    play.drag("basket", kAboveTheBasket, 20).waitSeconds(0.6);
    play.drag("basket", kOnTheTruck, 30);
    play.waitFor(doorOpen).waitSeconds(0.6).tap("truckPart1");
    // On its first end screen it also presses Rate and fails the grown-ups' gate, while it enjoys
    // the end: it chooses at the same moment as without.
    auto landed = std::make_shared<double>(0);
    play.waitFor([&world] { return buttonEnabled(world, "home") && near(world, "home", kHomeLanded); }).then([&world, landed] {
        *landed = world.time();
    });
    if (memory.visitsTo("final") == 1 && parentalGateOn(world)) failTheGate(world, play, "Rate");
    play.waitFor([&world, landed] { return world.time() + 1e-9 >= *landed + kEnjoyTheEnd; });
    if (playAgain) {
        play.tap("Reply");
    } else {
        // Said before the tap: the press loads the next scene at once, and this play ends with it.
        play.then([&memory] { memory.goingHome = true; }).tap("home");
    }
}

}  // namespace game

#include "game/autoplay/Plays.h"

namespace game {

namespace {
const char* const kDriveButtons[] = {"btn", "btn2", "btn3", "btn4"};
const engine::Vec3 kLevel3Next{3.76f, -2.18f, 0};
// Long enough into a ride (each takes nine to ten seconds of holding) to be well under way.
constexpr double kLevel3HoldBeforeLettingGo = 3;
constexpr double kLevel3PauseBetweenHolds = 0.8;
}  // namespace

// For each vehicle the child waits until its button can be pressed, holds it, lets go once in
// the middle of the ride, presses again and keeps holding until the vehicle has arrived (its
// button is put away). Then the child waits for Next to come in and taps it.
void playLevel3(engine::World& world, Play& play) {
    for (const char* button : kDriveButtons) {
        const engine::Vec3 at = positionOf(world, button);
        play.waitFor([&world, button] { return buttonEnabled(world, button); }).waitSeconds(0.4);
        play.press(button).waitSeconds(kLevel3HoldBeforeLettingGo).up(at);
        play.waitSeconds(kLevel3PauseBetweenHolds).press(button);
        play.waitFor([&world, button] { return !buttonEnabled(world, button); }).up(at);
    }
    play.waitFor([&world] { return buttonEnabled(world, "Next") && near(world, "Next", kLevel3Next); })
        .waitSeconds(0.5)
        .tap("Next");
}

}  // namespace game

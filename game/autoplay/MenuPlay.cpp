#include <memory>

#include "game/autoplay/Plays.h"

namespace game {

namespace {
constexpr double kLookAtTheMenu = 2;
constexpr double kBeforePlay = 1;
}

// The child waits for the menu to settle, then presses Play. A child who has come home from the
// end screen has finished: it looks at the menu for a moment and plays no more.
void playMenu(engine::World& world, Play& play) {
    if (play.memory().goingHome) {
        ChildMemory& memory = play.memory();
        play.waitFor([&world] { return buttonEnabled(world, "play"); }).waitSeconds(kLookAtTheMenu).then([&world, &memory] {
            memory.finished = true;
            world.log().info("autoplay: the child has come home from the end screen and plays no more");
        });
        return;
    }
    // On its first look at the menu it also presses Rate, and fails the grown-ups' gate, within
    // the second it waits before Play: the game after the menu goes on at the same moments.
    auto settled = std::make_shared<double>(0);
    play.waitFor([&world] { return buttonEnabled(world, "play"); }).then([&world, settled] { *settled = world.time(); });
    if (play.memory().visitsTo("menu") == 1 && parentalGateOn(world)) failTheGate(world, play, "rate");
    play.waitFor([&world, settled] { return world.time() + 1e-9 >= *settled + kBeforePlay; }).tap("play");
}

}  // namespace game

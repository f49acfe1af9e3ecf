#include "game/autoplay/Plays.h"

namespace game {

namespace {
constexpr double kLookAtTheMenu = 2;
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
    play.waitFor([&world] { return buttonEnabled(world, "play"); }).waitSeconds(1).tap("play");
}

}  // namespace game

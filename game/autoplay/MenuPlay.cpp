#include "game/autoplay/Plays.h"

namespace game {

// The child waits for the menu to settle, then presses Play.
void playMenu(engine::World& world, Play& play) {
    play.waitFor([&world] { return buttonEnabled(world, "play"); }).waitSeconds(1).tap("play");
}

}  // namespace game

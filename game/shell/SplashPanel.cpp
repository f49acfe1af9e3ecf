#include "game/shell/SplashPanel.h"

#include "engine/core/World.h"

namespace game {

void SplashPanel::start() {
    engine::World& w = world();
    w.startSequence(object()).wait(kSeconds).then([&w] { w.loadScene(1); });
}

}  // namespace game

/*
 * Starts a timed sequence on its own object that ends by changing the scene.
 */
#include "game/shell/SplashPanel.h"

#include "engine/core/World.h"
#include "game/shell/SceneIndex.h"

namespace game {

void SplashPanel::start() {
    engine::World& w = world();
    w.startSequence(object()).wait(kSeconds).then([&w] { w.loadScene(indexOf(SceneIndex::Loading)); });
}

}  // namespace game

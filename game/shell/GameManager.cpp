/*
 * Holds the game-state record in a function-local static, built on first use, and sends scene
 * changes through the loading screen.
 */
#include "game/shell/GameManager.h"

#include <memory>

#include "engine/core/World.h"

namespace game {

namespace {
std::unique_ptr<GameManager>& slot() {
    static std::unique_ptr<GameManager> instance;
    return instance;
}
}  // namespace

GameManager& GameManager::Instance() {
    auto& s = slot();
    if (!s) s = std::make_unique<GameManager>();
    return *s;
}

void GameManager::route(engine::World& world, SceneIndex nextScene) {
    // Stored before the load, because LoadingS reads sceneNumber to decide where to go.
    Instance().sceneNumber = indexOf(nextScene);
    world.loadScene(indexOf(SceneIndex::Loading));
}

void GameManager::resetForNewProcess() {
    slot().reset();
}

}  // namespace game

#include "game/Game.h"

#include "engine/core/World.h"
#include "game/kit/Kit.h"
#include "game/monetisation/Monetisation.h"
#include "game/monetisation/VelkoAdHandler.h"
#include "game/shell/GameConstants.h"
#include "game/shell/BgSoundController.h"
#include "game/shell/GameManager.h"
#include "game/shell/Shell.h"
#include "game/shell/SoundController.h"
#include "game/levels/level1/Level1.h"
#include "game/levels/level2/Level2.h"
#include "game/levels/level3/Level3.h"
#include "game/levels/level4/Level4.h"

namespace game {

void registerGameComponents(engine::ComponentRegistry& registry) {
    registerKit(registry);
    registerShell(registry);
    registerMonetisation(registry);
    registerLevel1(registry);
    registerLevel2(registry);
    registerLevel3(registry);
    registerLevel4(registry);
}

std::vector<std::string> buildTable() {
    return {"menu", "loading", "level1", "level2", "level3", "level4", "level5", "level6", "final"};
}

void resetProcessState() {
    GameManager::resetForNewProcess();
    BgSoundController::resetForNewProcess();
    SoundController::resetForNewProcess();
    GameConstants::resetForNewProcess();
}

void installGameHooks(engine::World& world) {
    world.app().afterFirstSceneLoad([&world] { VelkoAdHandler::RunOnStart(world); });
}

}  // namespace game

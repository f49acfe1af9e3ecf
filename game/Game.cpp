#include "game/Game.h"

#include <map>

#include "engine/core/World.h"
#include "game/ProcessState.h"
#include "game/decor/Decor.h"
#include "game/kit/IdleHints.h"
#include "game/kit/Kit.h"
#include "game/levels/level1/Level1.h"
#include "game/levels/level2/Level2.h"
#include "game/levels/level3/Level3.h"
#include "game/levels/level4/Level4.h"
#include "game/levels/level5/Level5.h"
#include "game/levels/level6/Level6.h"
#include "game/levels/final/LevelFinal.h"
#include "game/monetisation/Monetisation.h"
#include "game/monetisation/VelkoAdHandler.h"
#include "game/shell/ParentsCorner.h"
#include "game/shell/SceneIndex.h"
#include "game/shell/Shell.h"

namespace game {

namespace {

// The build table: one entry per build index, in play order, with the scene file it opens and
// the registration of the component types that scene's level brings (none for the shell's
// scenes, whose types the shell registers). A level that is not built yet has no registration
// and no scene file; asking for it is a warning, not a fault.
struct SceneEntry {
    SceneIndex index;
    const char* scene;
    void (*registerTypes)(engine::ComponentRegistry&);
    const WaitingPoints& (*waitingPoints)();  // where the level waits for the child, for its hints
};

constexpr SceneEntry kScenes[] = {
    {SceneIndex::Menu, "menu", nullptr, nullptr},
    {SceneIndex::Loading, "loading", nullptr, nullptr},
    {SceneIndex::Level1, "level1", registerLevel1, level1WaitingPoints},
    {SceneIndex::Level2, "level2", registerLevel2, level2WaitingPoints},
    {SceneIndex::Level3, "level3", registerLevel3, level3WaitingPoints},
    {SceneIndex::Level4, "level4", registerLevel4, level4WaitingPoints},
    {SceneIndex::Level5, "level5", registerLevel5, level5WaitingPoints},
    {SceneIndex::Level6, "level6", registerLevel6, level6WaitingPoints},
    {SceneIndex::Final, "final", registerLevelFinal, finalWaitingPoints},
};

constexpr bool inBuildOrder() {
    int i = 0;
    for (const SceneEntry& e : kScenes)
        if (indexOf(e.index) != i++) return false;
    return true;
}
static_assert(inBuildOrder(), "the build table lists every scene index once, in order");

}  // namespace

void registerGameComponents(engine::ComponentRegistry& registry) {
    registerKit(registry);
    registerDecor(registry);
    registerShell(registry);
    registerMonetisation(registry);
    for (const SceneEntry& e : kScenes)
        if (e.registerTypes) e.registerTypes(registry);
}

std::vector<std::string> buildTable() {
    std::vector<std::string> names;
    for (const SceneEntry& e : kScenes) names.emplace_back(e.scene);
    return names;
}

void resetProcessState() {
    for (const ProcessWide& state : processWideState()) state.reset();
}

void installGameHooks(engine::World& world) {
    installSoundSwitches(world);
    std::map<std::string, WaitingPoints> levels;
    for (const SceneEntry& e : kScenes)
        if (e.waitingPoints) levels[e.scene] = e.waitingPoints();
    IdleHints::install(world, std::move(levels));
    world.app().afterFirstSceneLoad([&world] { VelkoAdHandler::RunOnStart(world); });
}

bool openFirstScene(engine::World& world, const std::string& scene) {
    if (scene != kLaunchScene && !world.loadSceneNow(kLaunchScene)) return false;
    return world.loadSceneNow(scene);
}

}  // namespace game

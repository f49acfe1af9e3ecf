#pragma once
// The game as a whole: every component type it registers, its build table, and the reset of the
// state that lives for the whole process (a fresh process for every simulator run and test).
#include <string>
#include <vector>

#include "engine/scenefile/ComponentRegistry.h"

namespace engine {
class World;
}

namespace game {

// The launch scene, outside the build table: the splash, and what lives for the whole process
// (the ad component, the music).
inline constexpr const char* kLaunchScene = "boot";

void registerGameComponents(engine::ComponentRegistry& registry);
// Scene names by build index: 0 menu, 1 loading screen, 2 to 8 the levels in play order.
std::vector<std::string> buildTable();
// Puts every class-wide value back as a new process has it: all that processWideState() lists.
void resetProcessState();
// Hooks the game puts into a world before its first scene loads (the ad facade's quit handler,
// registered once the first scene has loaded). Once per world.
void installGameHooks(engine::World& world);
// Opens the first scene of a run. A run that starts anywhere but the launch scene has the launch
// scene brought up first, so that what it keeps for the whole process is there as if the player
// had come through it; the rest of it (the splash) is gone before its first frame. False when a
// scene does not load (the world has logged why).
bool openFirstScene(engine::World& world, const std::string& scene);

}  // namespace game

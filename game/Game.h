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

void registerGameComponents(engine::ComponentRegistry& registry);
// Scene names by build index: 0 menu, 1 loading screen, 2 to 8 the levels in play order.
std::vector<std::string> buildTable();
// Puts every class-wide value back as a new process has it: all that processWideState() lists.
void resetProcessState();
// Hooks the game puts into a world before its first scene loads (the ad facade's quit handler,
// registered once the first scene has loaded). Once per world.
void installGameHooks(engine::World& world);

}  // namespace game

#pragma once
// The game as a whole: every component type it registers, its build table, and the reset of the
// state that lives for the whole process (a fresh process for every simulator run and test).
#include <string>
#include <vector>

#include "engine/scenefile/ComponentRegistry.h"

namespace game {

void registerGameComponents(engine::ComponentRegistry& registry);
// Scene names by build index: 0 menu, 1 loading screen, 2 to 8 the levels in play order.
std::vector<std::string> buildTable();
// Puts every class-wide value (game state, ad instance, first-time flags) back as a new process has it.
void resetProcessState();

}  // namespace game

#pragma once
// Registers level 6's component types (the controller, the spray bottle, the spray zone and the
// produce tool) with the scene loader, with the scene objects each cannot do without.
#include "engine/scenefile/ComponentRegistry.h"
#include "game/kit/IdleHints.h"

namespace game {
void registerLevel6(engine::ComponentRegistry& registry);
// Where the level waits for the child, for the idle hints (game/kit/IdleHints.h).
const WaitingPoints& level6WaitingPoints();
}

#pragma once
// Registers level 3's component types with the scene loader.
#include "engine/scenefile/ComponentRegistry.h"
#include "game/kit/IdleHints.h"

namespace game {
void registerLevel3(engine::ComponentRegistry& registry);
// Where the level waits for the child, for the idle hints (game/kit/IdleHints.h).
const WaitingPoints& level3WaitingPoints();
}

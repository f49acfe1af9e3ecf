#pragma once
// Registers the final level's component types (the controller and the basket's drag) with the
// scene loader, with the scene objects the level cannot do without.
#include "engine/scenefile/ComponentRegistry.h"
#include "game/kit/IdleHints.h"

namespace game {
void registerLevelFinal(engine::ComponentRegistry& registry);
// Where the level waits for the child, for the idle hints (game/kit/IdleHints.h).
const WaitingPoints& finalWaitingPoints();
}

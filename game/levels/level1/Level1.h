#pragma once
// Registers level 1's component types (the trolley controller and the parts' drag) with the
// scene loader, with the scene objects the level cannot do without.
#include "engine/scenefile/ComponentRegistry.h"
#include "game/kit/IdleHints.h"

namespace game {
void registerLevel1(engine::ComponentRegistry& registry);
// Where the level waits for the child, for the idle hints (game/kit/IdleHints.h).
const WaitingPoints& level1WaitingPoints();
}

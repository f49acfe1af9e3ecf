#pragma once
// Registers the garden-bed level's component types with the scene loader.
#include "engine/scenefile/ComponentRegistry.h"

namespace game {
void registerLevel5(engine::ComponentRegistry& registry);
}

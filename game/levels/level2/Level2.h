#pragma once
// Registers the mower repair level's component types with the scene loader.
#include "engine/scenefile/ComponentRegistry.h"

namespace game {
void registerLevel2(engine::ComponentRegistry& registry);
}

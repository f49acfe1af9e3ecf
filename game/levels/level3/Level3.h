#pragma once
// Registers level 3's component types with the scene loader.
#include "engine/scenefile/ComponentRegistry.h"

namespace game {
void registerLevel3(engine::ComponentRegistry& registry);
}

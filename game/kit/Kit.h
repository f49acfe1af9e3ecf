#pragma once
// Registers the kit's component types with the scene loader.
#include "engine/scenefile/ComponentRegistry.h"

namespace game {
void registerKit(engine::ComponentRegistry& registry);
}

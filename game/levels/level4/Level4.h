#pragma once
// Registers level 4's component types with the scene loader.
#include "engine/scenefile/ComponentRegistry.h"

namespace game {
void registerLevel4(engine::ComponentRegistry& registry);
}

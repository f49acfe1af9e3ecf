#pragma once
// Registers the scene decorations' component types with the scene loader.
#include "engine/scenefile/ComponentRegistry.h"

namespace game {
void registerDecor(engine::ComponentRegistry& registry);
}

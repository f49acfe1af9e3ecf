#pragma once
// Registers level 6's component types (the controller, the spray bottle, the spray zone and the
// produce tool) with the scene loader, with the scene objects each cannot do without.
#include "engine/scenefile/ComponentRegistry.h"

namespace game {
void registerLevel6(engine::ComponentRegistry& registry);
}

#pragma once
// The services a run of the game needs beyond the engine: the simulated ad networks and analytics.
#include "engine/core/World.h"

namespace apps {
struct SessionOptions;
void installServices(engine::World& world, const SessionOptions& options);
}  // namespace apps

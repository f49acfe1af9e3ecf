#pragma once
// The second step of loading a scene: what takes the whole scene to see. Each object's name is
// its own; parents, targets, steps and object fields name objects that are there (or kept across
// loads in the world); the hierarchy has no cycle and is at most kMaxHierarchyDepth deep; there is
// a camera; each component has the parts and the objects it needs; and a scene of a name the
// registry has rules for carries what they say. Checking takes time linear in the number of
// objects.
#include <string>
#include <string_view>
#include <vector>

#include "engine/scenefile/ComponentRegistry.h"
#include "engine/scenefile/SceneData.h"

namespace engine {

class World;

// Adds a fault line to `errors` for each thing wrong.
void checkScene(const SceneData& scene, const ComponentRegistry& registry, std::vector<std::string>& errors,
                const World* world, std::string_view sceneName);

}  // namespace engine

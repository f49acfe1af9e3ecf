#pragma once
// Where scenes come from (the scene-file loader). prepare() reads and checks a scene without
// touching the world, and gives back the blueprint or every fault line; instantiate() then builds
// its objects into the world.
#include <memory>
#include <string>

#include "engine/core/Result.h"

namespace engine {

class World;

class SceneBlueprint {
public:
    virtual ~SceneBlueprint() = default;
};

class SceneSource {
public:
    virtual ~SceneSource() = default;
    virtual Result<std::shared_ptr<const SceneBlueprint>> prepare(World& world, const std::string& name) = 0;
    virtual void instantiate(World& world, const SceneBlueprint& blueprint) = 0;
};

}  // namespace engine

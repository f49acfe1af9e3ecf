#pragma once
// Where scenes come from (the scene-file loader). prepare() reads and checks a scene without
// touching the world; instantiate() then builds its objects into the world.
#include <memory>
#include <string>
#include <vector>

namespace engine {

class World;

class SceneBlueprint {
public:
    virtual ~SceneBlueprint() = default;
};

class SceneSource {
public:
    virtual ~SceneSource() = default;
    virtual std::shared_ptr<const SceneBlueprint> prepare(World& world, const std::string& name,
                                                          std::vector<std::string>& errors) = 0;
    virtual void instantiate(World& world, const SceneBlueprint& blueprint) = 0;
};

}  // namespace engine

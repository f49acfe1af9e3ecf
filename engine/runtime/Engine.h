#pragma once
// The engine put together: a world with its tween engine, input and trigger stages, and the scene
// loader, as both the simulator and the desktop game use it. Backends add drawing and sound.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/TriggerSystem.h"
#include "engine/scenefile/SceneLoader.h"
#include "engine/tween/TweenEngine.h"

namespace engine {

struct EngineOptions {
    std::string assetsDir = defaultAssetsDir();
    std::uint32_t seed = 1;
};

class Engine {
public:
    Engine(const ComponentRegistry& registry, EngineOptions options = {});
    ~Engine();
    World& world() { return *world_; }
    Input& input() { return *input_; }
    TweenEngine& tweens() { return *tweens_; }
    SceneLoader& loader() { return *loader_; }
    const ComponentRegistry& registry() const { return registry_; }

private:
    const ComponentRegistry& registry_;
    std::unique_ptr<World> world_;
    std::unique_ptr<SceneLoader> loader_;
    Input* input_ = nullptr;
    TweenEngine* tweens_ = nullptr;
    TriggerSystem* triggers_ = nullptr;
};

}  // namespace engine

/*
 * Wires a world to its scene loader and to the tween, input and trigger stages, which the world
 * owns and the engine just points at.
 */
#include "engine/runtime/Engine.h"

#include "engine/core/Random.h"

namespace engine {

Engine::Engine(const ComponentRegistry& registry, EngineOptions options) : registry_(registry) {
    world_ = std::make_unique<World>();
    world_->random().seed(options.seed);
    loader_ = std::make_unique<SceneLoader>(registry_, options.assetsDir);
    world_->setSceneSource(loader_.get());
    tweens_ = &world_->own(std::make_unique<TweenEngine>(*world_));
    input_ = &world_->own(std::make_unique<Input>(*world_));
    triggers_ = &world_->own(std::make_unique<TriggerSystem>(*world_));
    world_->setStage(Stage::Input, input_);
    world_->setStage(Stage::Tweens, tweens_);
    world_->setStage(Stage::Triggers, triggers_);
}

Engine::~Engine() {
    // loader_ is declared after world_, so it is destroyed first; without this the world would
    // hold a dangling scene source while it is torn down.
    world_->setSceneSource(nullptr);
}

}  // namespace engine

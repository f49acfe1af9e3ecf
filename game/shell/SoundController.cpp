/*
 * Starts and stops audio sources found by object name in a given world. Both actions share one
 * lookup, which reports a fault and yields null when the object or its source is absent, and they
 * then do nothing. Code can use a shared instance made on demand, while scene controls go through
 * the step table.
 */
#include "game/shell/SoundController.h"

#include "engine/core/StepTable.h"
#include "engine/core/World.h"
#include "engine/media/AudioSource.h"

namespace game {

namespace {
std::unique_ptr<SoundController>& owned() {
    static std::unique_ptr<SoundController> controller;
    return controller;
}

engine::AudioSource* sourceNamed(engine::World& world, const std::string& name) {
    engine::GameObject* o = world.find(name);
    if (!o) {
        world.fault("SoundController: no object \"" + name + "\"");
        return nullptr;
    }
    auto* source = o->get<engine::AudioSource>();
    if (!source) world.fault("SoundController: object \"" + name + "\" has no audio source");
    return source;
}
}  // namespace

SoundController::~SoundController() {
    // A controller attached to a scene can be destroyed without dropping the shared one.
    if (inst == this) inst = nullptr;
}

SoundController& SoundController::Inst() {
    if (!inst) {
        owned() = std::make_unique<SoundController>();
        inst = owned().get();
    }
    return *inst;
}

void SoundController::resetForNewProcess() {
    owned().reset();
    inst = nullptr;
}

void SoundController::SoundPlaying(engine::World& world, const std::string& name) {
    if (auto* s = sourceNamed(world, name); s && !s->isPlaying()) s->play();
}

void SoundController::SoundStop(engine::World& world, const std::string& name) {
    if (auto* s = sourceNamed(world, name); s && s->isPlaying()) s->stop();
}

const engine::StepTable* SoundController::steps() const {
    // The casts select the private overloads without arguments, since the bare names are
    // ambiguous.
    static const auto table = engine::makeSteps<SoundController>({
        {"SoundPlaying", static_cast<void (SoundController::*)()>(&SoundController::SoundPlaying)},
        {"SoundStop", static_cast<void (SoundController::*)()>(&SoundController::SoundStop)},
    });
    return &table;
}

}  // namespace game

#include "engine/media/ParticleEmitter.h"

#include "engine/core/PartNamed.h"
#include "engine/core/World.h"

namespace engine {

namespace {
// A burst that ends on the frame's time has ended, though the sum of the frame steps lands a hair
// short of it.
constexpr double kEmitterEpsilon = 1e-9;
}  // namespace

void ParticleEmitter::play() {
    World& w = object().world();
    playing_ = true;
    startedAt_ = w.time();
    w.trace("particles", {{"name", object().name()}, {"do", "play"}, {"effect", effect}});
}

void ParticleEmitter::stop() {
    if (!isPlaying()) {
        playing_ = false;
        return;
    }
    playing_ = false;
    object().world().trace("particles", {{"name", object().name()}, {"do", "stop"}});
}

bool ParticleEmitter::isPlaying() const {
    if (!playing_) return false;
    return loop || object().world().time() + kEmitterEpsilon < startedAt_ + duration;
}

void playParticles(World& world, const std::string& name) {
    if (auto* p = partNamed<ParticleEmitter>(world, name, "particle emitter")) p->play();
}
void stopParticles(World& world, const std::string& name) {
    if (auto* p = partNamed<ParticleEmitter>(world, name, "particle emitter")) p->stop();
}

}  // namespace engine

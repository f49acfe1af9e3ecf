#include "engine/media/AudioSource.h"

#include "engine/core/World.h"
#include "engine/media/SoundSwitches.h"

namespace engine {

namespace {
constexpr double kEpsilon = 1e-9;

template <class P>
P* partNamed(World& world, const std::string& name, const char* what) {
    GameObject* o = world.find(name);
    if (!o) {
        world.fault("no object \"" + name + "\" for " + what);
        return nullptr;
    }
    P* p = o->get<P>();
    if (!p) world.fault("object \"" + name + "\" has no " + what);
    return p;
}
}  // namespace

void AudioSource::play() {
    World& w = object().world();
    if (!soundSwitchedOn(w, *this)) return;  // a grown-up has switched it off
    playing_ = true;
    startedAt_ = w.time();
    w.trace("sound", {{"name", object().name()}, {"do", "play"}, {"clip", clip}, {"loop", loop}});
}

void AudioSource::stop() {
    if (!isPlaying()) {
        playing_ = false;
        return;
    }
    playing_ = false;
    object().world().trace("sound", {{"name", object().name()}, {"do", "stop"}});
}

bool AudioSource::isPlaying() const {
    if (!playing_) return false;
    return loop || object().world().time() + kEpsilon < startedAt_ + length;
}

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
    return loop || object().world().time() + kEpsilon < startedAt_ + duration;
}

void playSound(World& world, const std::string& name) {
    if (auto* a = partNamed<AudioSource>(world, name, "audio source")) a->play();
}
void stopSound(World& world, const std::string& name) {
    if (auto* a = partNamed<AudioSource>(world, name, "audio source")) a->stop();
}
bool soundPlaying(World& world, const std::string& name) {
    auto* a = partNamed<AudioSource>(world, name, "audio source");
    return a && a->isPlaying();
}
void playParticles(World& world, const std::string& name) {
    if (auto* p = partNamed<ParticleEmitter>(world, name, "particle emitter")) p->play();
}
void stopParticles(World& world, const std::string& name) {
    if (auto* p = partNamed<ParticleEmitter>(world, name, "particle emitter")) p->stop();
}

}  // namespace engine

#pragma once
// A particle emitter, found by its object's name: a burst (plays `duration` seconds and stops by
// itself) or a continuous effect (`loop`). `effect` names its look for the renderer: "burst",
// "sparks", "spray", "rain", "lightning", "smoke", "mud", "dust", "oil", "bubbles", "stars", "fairy".
// One that `playOnAwake` starts playing by itself when its scene is built, if its object is active.
#include <string>

#include "engine/core/Part.h"

namespace engine {

class World;

class ParticleEmitter : public Part {
public:
    static constexpr PartKind kKind = PartKind::Particles;
    std::string effect = "burst";
    bool loop = false;
    float duration = 1;
    int order = 50;
    float rate = 30;     // particles a second (continuous) or in all (burst)
    float speed = 2;
    float gravity = -3;
    float lifetime = 1;
    float spread = 360;  // degrees around `direction`
    float direction = 90;
    float size = 0.15f;
    std::string color = "#ffffff";
    bool playOnAwake = false;

    void play();
    void stop();
    bool isPlaying() const;
    double startedAt() const { return startedAt_; }

private:
    bool playing_ = false;
    double startedAt_ = 0;
};

// Shorthands: play or stop the emitter of the object with that name. A missing object or one
// without the part is an error line naming it.
void playParticles(World& world, const std::string& name);
void stopParticles(World& world, const std::string& name);

}  // namespace engine

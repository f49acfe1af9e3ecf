#pragma once
// The particles of every emitter in the world, simulated by the backend that draws them, after
// each frame, from the emitter's fields (rate, speed, gravity, lifetime, spread, direction, size,
// colour) and the look its effect names (engine/media/ParticleLook.h; an effect the world holds
// no look for looks like ParticleLook's defaults): a burst throws all its particles at once, a
// spray or smoke pours them out over the emitter's duration, a looping emitter keeps pouring
// `rate` a second while it plays.
// Particles live in world space (they do not follow the emitter once thrown), age, fall with the
// emitter's gravity, slow down, grow or shrink and fade out; they are drawn with the emitter's
// draw order, oldest first. The system draws its numbers from its own seeded generator, so the
// game's random numbers stay the simulator's and a screenshot is the same every time.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/media/ParticleLook.h"

namespace engine {

class World;
class ParticleEmitter;

struct Particle {
    float x = 0, y = 0;
    float vx = 0, vy = 0;
    float age = 0, life = 1;
    float size = 0.1f;        // world units at birth
    float angle = 0, spin = 0;
    float phase = 0;
    Color color{};
    // Size and alpha now.
    float currentSize(const ParticleLook& look) const;
    float currentAlpha(const ParticleLook& look) const;
};

// The picture a particle is drawn with when it is `pixels` across: its effect's shape rasterised at
// the ladder size (engine/render/SizeLadder.h) and, for a star, turned by `turn` steps of
// kParticleTurnDegrees (a star looks the same every fifth of a turn: eight steps are enough).
// Streaks are drawn as lines along their flight, not as pictures. A bolt is a jagged line struck
// down from the particle's place; its picture is the soft glow at its top, 1.4 times its size.
inline constexpr double kParticleTurnDegrees = 9;
struct ParticleSprite {
    ParticleShape shape = ParticleShape::Dot;
    int px = 1;
    int turn = 0;
};
ParticleSprite particleSprite(const ParticleLook& look, const Particle& particle, float pixels);

// "#rgb", "#rrggbb" or "#rrggbbaa"; white for anything else.
Color parseHexColor(const std::string& text);

class ParticleSystem {
public:
    explicit ParticleSystem(std::uint32_t seed = 20240611u) : random_(seed) {}
    // After the world's frame: emit, move, age and drop particles; forget emitters that are gone.
    void update(const World& world, float dt);
    // The live particles of an object's emitter, oldest first (null when it has none).
    const std::vector<Particle>* particlesOf(std::uint64_t objectId) const;
    // The look an object's emitter was last moved with (the defaults when it has none).
    const ParticleLook& lookOf(std::uint64_t objectId) const;
    std::size_t liveCount() const;
    void clear() { emitters_.clear(); }

private:
    struct EmitterState {
        bool wasPlaying = false;
        double startedAt = -1;
        double emitted = 0;
        float carry = 0;
        bool seen = false;
        ParticleLook look;
        std::vector<Particle> particles;
    };
    void emit(const ParticleEmitter& emitter, const ParticleLook& look, EmitterState& state, Vec3 at,
              float turn, float scale, int count);

    Random random_;
    std::unordered_map<std::uint64_t, EmitterState> emitters_;
};

}  // namespace engine

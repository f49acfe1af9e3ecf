#pragma once
// How a particle effect looks and moves beyond its emitter's own fields: the shape of its
// particles and how they appear, grow, slow down, sway and fade. A look is named by the emitters
// that use it (their `effect`) and read from assets/particles/NAME.json by the first scene that
// names it; like materials, looks belong to the world and outlive scene loads.
#include <map>
#include <string>

namespace engine {

class World;

enum class ParticleShape { Dot, Soft, Streak, Star, Ring, Bolt };

struct ParticleLook {
    ParticleShape shape = ParticleShape::Dot;
    bool allAtOnce = false;   // a one-shot emitter throws everything on its first frame
    float spawnWidth = 0.1f;  // world units across which particles appear (rain covers the sky)
    float endSize = 1;        // size at the end of life, relative to the start
    float drag = 0;           // share of the speed lost per second
    float fadeIn = 0;         // share of the life spent appearing
    float fadeOut = 0.4f;     // share of the life spent fading
    float alpha = 1;
    float twinkle = 0;        // flicker of the alpha
    float wobble = 0;         // sideways sway in world units per second
    float spin = 0;           // degrees per second, either way
    float colourJitter = 0.08f;
};

class ParticleLooks {
public:
    static constexpr const char* kServiceName = "ParticleLooks";
    // The world's looks, made on first use.
    static ParticleLooks& of(World& world);
    // The look of that name, or null.
    const ParticleLook* find(const std::string& name) const;
    // Brings a look into the world; one already there of that name is kept as it is.
    void add(const std::string& name, const ParticleLook& look) { byName_.emplace(name, look); }
    std::size_t count() const { return byName_.size(); }

private:
    std::map<std::string, ParticleLook> byName_;
};

}  // namespace engine

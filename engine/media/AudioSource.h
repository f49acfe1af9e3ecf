#pragma once
// An audio source, found by its object's name. play() starts its clip from the beginning; a clip
// that does not loop stops playing by itself after `length` seconds of game time. Every play and
// stop is reported to the trace ("sound"), which is also how the desktop mixer hears of it. A
// source switched off (engine/media/SoundSwitches.h) does not play.
#include <string>

#include "engine/core/Part.h"

namespace engine {

class World;

class AudioSource : public Part {
public:
    static constexpr PartKind kKind = PartKind::Audio;
    std::string clip;    // a file under assets/sounds/, without extension
    bool loop = false;
    float volume = 1;
    float length = 1;    // seconds

    void play();
    void stop();
    bool isPlaying() const;

private:
    bool playing_ = false;
    double startedAt_ = 0;
};

// A particle emitter, found by its object's name: a burst (plays `duration` seconds and stops by
// itself) or a continuous effect (`loop`). `effect` names its look for the renderer: "burst",
// "sparks", "spray", "rain", "lightning", "smoke", "mud", "dust", "oil", "bubbles", "stars", "fairy".
// One that `playOnAwake` starts playing by itself when its scene is built, if its object is active.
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

// Shorthands: play or stop the audio source or emitter of the object with that name. A missing
// object or one without the part is an error line naming it.
void playSound(World& world, const std::string& name);
void stopSound(World& world, const std::string& name);
bool soundPlaying(World& world, const std::string& name);
void playParticles(World& world, const std::string& name);
void stopParticles(World& world, const std::string& name);

}  // namespace engine

#pragma once
// An audio source, found by its object's name. play() starts its clip from the beginning; a clip
// that does not loop stops playing by itself after `length` seconds of game time. Every play and
// stop is reported to the trace ("sound"), which is also how the desktop mixer hears of it.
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

// Shorthands: play or stop the audio source of the object with that name. A missing object or one
// without the part is an error line naming it.
void playSound(World& world, const std::string& name);
void stopSound(World& world, const std::string& name);
bool soundPlaying(World& world, const std::string& name);

}  // namespace engine

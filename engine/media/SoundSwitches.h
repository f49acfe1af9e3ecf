#pragma once
// The switches a grown-up has for sound: one stored setting for the music (the audio sources the
// game names as music) and one for every other sound. A source whose switch reads 0 does not play
// at all: no "sound" event, so no sound on any backend. Without a SoundSwitches service in the
// world, everything plays.
#include <string>
#include <vector>

namespace engine {

class AudioSource;
class World;

struct SoundSwitches {
    std::string musicSetting;        // 1 (the default) plays the music, 0 keeps it quiet
    std::string soundSetting;        // the same for every other sound
    std::vector<std::string> music;  // the names of the objects whose audio sources are the music
};

bool soundSwitchedOn(World& world, const AudioSource& source);

}  // namespace engine

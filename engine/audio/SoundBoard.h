#pragma once
// Which of the game's sounds are playing, worked out for every backend from the audio sources
// themselves: after each frame the board takes each source's request (AudioSource::takeRequest).
// A play starts the source's clip from the beginning on a voice of its own, at the source's
// volume, looping if the source loops (playing a source again restarts it on one voice); a stop
// halts it. Then the sounds of objects that are gone (their scene was unloaded, they were
// destroyed) are halted, so a kept object's music plays on across scenes while everything else
// falls silent. A backend plays the voices (the desktop with SDL2_mixer, the browser with Web
// Audio) through a SoundOutput. One board takes the requests of a world.
#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/SoundOutput.h"

namespace engine {

class AudioSource;
class World;

class SoundBoard {
public:
    SoundBoard(World& world, SoundOutput& output) : world_(world), output_(output) {}
    // After each frame: hears what the audio sources were asked, forgets sounds that ended and
    // halts those of objects that are gone.
    void afterFrame();
    // The clips playing now.
    std::vector<std::string> playingClips() const;

private:
    struct Voice {
        int voice = -1;
        std::string clip;
    };
    void play(const AudioSource& source);
    void stop(std::uint64_t objectId);
    bool owns(std::uint64_t objectId, const Voice& v) const;

    World& world_;
    SoundOutput& output_;
    std::map<std::uint64_t, Voice> voices_;           // by the audio source's object (GameObject::id)
    std::unordered_map<int, std::uint64_t> ownerOf_;  // by voice: the object whose source last started it
};

// A clip name that stays inside the sounds folder: not empty, no "..", not starting with '/'.
bool plainClipName(const std::string& clip);

}  // namespace engine

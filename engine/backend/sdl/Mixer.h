#pragma once
// The game's sounds on the desktop (SDL2_mixer). The mixer listens to the trace: every "sound"
// event that plays a clip starts assets/sounds/CLIP.ogg (or .wav) from the beginning on a channel
// of its own, at the audio source's volume, looping if the source loops; a stop halts it. A sound
// whose object is gone (its scene was unloaded, it was destroyed) is halted after the frame, so a
// kept object's music plays on across scenes while everything else falls silent. A clip with no
// file logs one warning. Muted, or without an audio device, it stays silent and the game plays on.
#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Trace.h"

struct Mix_Chunk;

namespace engine {

class World;

class Mixer : public TraceSink {
public:
    Mixer(World& world, std::string soundsDir);
    ~Mixer() override;
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    // Opens the audio device; false (with a log line) when there is none.
    bool open();
    bool isOpen() const { return open_; }
    void onTrace(const TraceEvent& event) override;
    // After each frame: halts the sounds of objects that are gone.
    void afterFrame();
    // The clips playing now, by audio source name (for tests).
    std::vector<std::string> playingClips() const;

private:
    struct Voice {
        int channel = -1;
        std::uint64_t objectId = 0;
        std::string clip;
    };
    Mix_Chunk* chunk(const std::string& clip);
    void play(const std::string& name, const std::string& clip, bool loop);
    void stop(const std::string& name);
    bool owns(const Voice& v, const std::string& name) const;

    World& world_;
    std::string soundsDir_;
    bool open_ = false;
    std::unordered_map<std::string, Mix_Chunk*> chunks_;
    std::map<std::string, Voice> voices_;   // by audio source name
    std::vector<std::string> channelOwner_;
};

}  // namespace engine

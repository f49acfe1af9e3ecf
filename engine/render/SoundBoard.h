#pragma once
// Which of the game's sounds are playing, worked out from the trace for every backend: each
// "sound" event that plays a clip starts it from the beginning on a voice of its own, at the audio
// source's volume, looping if the source loops (playing a source again restarts it on one voice);
// a stop halts it. After each frame the sounds of objects that are gone (their scene was unloaded,
// they were destroyed) are halted, so a kept object's music plays on across scenes while
// everything else falls silent. A backend plays the voices (the desktop with SDL2_mixer, the
// browser with Web Audio) through a SoundOutput.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Trace.h"

namespace engine {

class World;

class SoundOutput {
public:
    virtual ~SoundOutput() = default;
    // Starts `clip` (a plain name: assets/sounds/CLIP.ogg or .wav) from its beginning; the voice
    // it plays on, or nothing (no file, every voice busy). A voice's number may be used again for
    // another clip once it has ended.
    virtual std::optional<int> start(const std::string& clip, bool loop, float volume) = 0;
    virtual void halt(int voice) = 0;
    // The voice is still sounding what it was last started with.
    virtual bool sounding(int voice) const = 0;
};

class SoundBoard : public TraceSink {
public:
    SoundBoard(World& world, SoundOutput& output) : world_(world), output_(output) {}
    void onTrace(const TraceEvent& event) override;
    // After each frame: forgets sounds that ended and halts those of objects that are gone.
    void afterFrame();
    // The clips playing now, by audio source name.
    std::vector<std::string> playingClips() const;

private:
    struct Voice {
        int voice = -1;
        std::uint64_t objectId = 0;
        std::string clip;
    };
    void play(const std::string& name, const std::string& clip, bool loop);
    void stop(const std::string& name);
    bool owns(const Voice& v, const std::string& name) const;

    World& world_;
    SoundOutput& output_;
    std::map<std::string, Voice> voices_;           // by audio source name
    std::unordered_map<int, std::string> ownerOf_;  // by voice: the source that last started it
};

// A clip name that stays inside the sounds folder: not empty, no "..", not starting with '/'.
bool plainClipName(const std::string& clip);

}  // namespace engine

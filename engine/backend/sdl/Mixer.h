#pragma once
// The game's sounds on the desktop (SDL2_mixer): the voices of engine/audio/SoundBoard.h, each on
// a mixer channel of its own, from assets/sounds/CLIP.ogg (or .wav). A clip with no file logs one
// warning. Muted, or without an audio device, it stays silent and the game plays on.
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/SoundBoard.h"

struct Mix_Chunk;

namespace engine {

class World;

class Mixer : private SoundOutput {
public:
    Mixer(World& world, std::string soundsDir);
    ~Mixer() override;
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    // Opens the audio device; false (with a log line) when there is none.
    bool open();
    bool isOpen() const { return open_; }
    // After each frame: plays and stops what the audio sources asked for, halts the sounds of
    // objects that are gone.
    void afterFrame();
    // The clips playing now (for tests).
    std::vector<std::string> playingClips() const;

private:
    Mix_Chunk* chunk(const std::string& clip);
    std::optional<int> start(const std::string& clip, bool loop, float volume) override;
    void halt(int voice) override;
    bool sounding(int voice) const override;

    World& world_;
    std::string soundsDir_;
    bool open_ = false;
    bool held_ = false;
    std::unordered_map<std::string, Mix_Chunk*> chunks_;
    SoundBoard board_;
};

}  // namespace engine

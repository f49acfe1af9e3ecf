#pragma once
// The game's sounds in the browser: the voices of engine/audio/SoundBoard.h played with Web Audio
// (browser.js), each clip fetched and decoded once when the page loads; nothing sounds before the
// start card's tap has unlocked the sound. A clip the build has no file for logs one warning; a
// looping clip still being decoded (the music, at once after the tap) starts when it is in, a short
// one is skipped, as on a busy desktop channel.
#include <optional>
#include <set>
#include <string>

#include "engine/audio/SoundBoard.h"

namespace engine {

class World;

class WebAudio : private SoundOutput {
public:
    explicit WebAudio(World& world);
    // After each frame: plays and stops what the audio sources asked for.
    void afterFrame() { board_.afterFrame(); }
    std::vector<std::string> playingClips() const { return board_.playingClips(); }

private:
    std::optional<int> start(const std::string& clip, bool loop, float volume) override;
    void halt(int voice) override;
    bool sounding(int voice) const override;

    World& world_;
    SoundBoard board_;
    std::set<std::string> warned_;
};

}  // namespace engine

#pragma once
// What a backend plays the sound board's voices with: the desktop's SDL2_mixer channels, the
// browser's Web Audio.
#include <optional>
#include <string>

namespace engine {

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

}  // namespace engine

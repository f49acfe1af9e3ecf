#pragma once
// An audio source, found by its object's name. play() starts its clip from the beginning; a clip
// that does not loop stops playing by itself after `length` seconds of game time. A play or stop
// is kept on the source as its request, which the sound board (engine/audio/SoundBoard.h) takes
// after the frame; the trace ("sound") only notes it, when something records the trace. A
// source switched off (engine/media/SoundSwitches.h) does not play.
#include <cstdint>
#include <string>

#include "engine/core/Part.h"

namespace engine {

class World;

// What the game last asked of an audio source, for the sound board.
enum class SoundRequest : std::uint8_t { None, Play, Stop };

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
    // The play or stop asked for last since the previous call, and None until the next one: what
    // the sound board hears once after each frame. A play and then a stop in one frame is the stop
    // (the clip never sounds), a stop and then a play is the play. A stop of a source that is not
    // playing asks for nothing, so a clip that sounds longer than `length` plays out.
    SoundRequest takeRequest() {
        const SoundRequest r = request_;
        request_ = SoundRequest::None;
        return r;
    }

private:
    bool playing_ = false;
    SoundRequest request_ = SoundRequest::None;
    double startedAt_ = 0;
};

// Shorthands: play or stop the audio source of the object with that name. A missing object or one
// without the part is an error line naming it.
void playSound(World& world, const std::string& name);
void stopSound(World& world, const std::string& name);
bool soundPlaying(World& world, const std::string& name);

}  // namespace engine

/*
 * Tracks whether a source is playing against game time and leaves the latest play or stop as a
 * request; the functions taking a name find the part and pass the call on.
 */
#include "engine/media/AudioSource.h"

#include "engine/core/PartNamed.h"
#include "engine/core/World.h"
#include "engine/media/SoundSwitches.h"

namespace engine {

namespace {
constexpr double kEpsilon = 1e-9;
}  // namespace

void AudioSource::play() {
    World& w = object().world();
    // Returning here leaves an earlier play, its start time and its request as they were.
    if (!soundSwitchedOn(w, *this)) return;  // a grown-up has switched it off
    playing_ = true;
    startedAt_ = w.time();
    request_ = SoundRequest::Play;
    if (w.tracing()) w.trace("sound", {{"name", object().name()}, {"do", "play"}, {"clip", clip}, {"loop", loop}});
}

void AudioSource::stop() {
    if (!isPlaying()) {
        playing_ = false;
        return;
    }
    playing_ = false;
    request_ = SoundRequest::Stop;
    World& w = object().world();
    if (w.tracing()) w.trace("sound", {{"name", object().name()}, {"do", "stop"}});
}

bool AudioSource::isPlaying() const {
    if (!playing_) return false;
    // The epsilon absorbs rounding in summed frame times: started at 2 with length 1, the clip is
    // over at 3, or up to 1e-9 before.
    return loop || object().world().time() + kEpsilon < startedAt_ + length;
}

void playSound(World& world, const std::string& name) {
    if (auto* a = partNamed<AudioSource>(world, name, "audio source")) a->play();
}
void stopSound(World& world, const std::string& name) {
    if (auto* a = partNamed<AudioSource>(world, name, "audio source")) a->stop();
}
bool soundPlaying(World& world, const std::string& name) {
    auto* a = partNamed<AudioSource>(world, name, "audio source");
    return a && a->isPlaying();
}

}  // namespace engine

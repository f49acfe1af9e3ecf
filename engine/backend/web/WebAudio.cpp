/*
 * Carries out the sound board's orders by calling the page's script, with voices known by the
 * numbers lp_sound_start returns.
 */
#include "engine/backend/web/WebAudio.h"

#include <algorithm>

#include "engine/backend/web/Browser.h"
#include "engine/core/World.h"

namespace engine {

WebAudio::WebAudio(World& world) : world_(world), board_(world, *this) {}

std::optional<int> WebAudio::start(const std::string& clip, bool loop, float volume) {
    const int voice = lp_sound_start(clip.c_str(), loop ? 1 : 0, std::clamp(volume, 0.f, 1.f));
    // The insert comes last, so a clip is marked as warned only when its warning is really logged.
    if (voice == -2 && !lp_sound_known(clip.c_str()) && warned_.insert(clip).second)
        world_.log().warning("sound \"" + clip + "\" has no file under assets/sounds/");
    if (voice < 0) return std::nullopt;
    return voice;
}

void WebAudio::halt(int voice) { lp_sound_halt(voice); }

bool WebAudio::sounding(int voice) const { return lp_sound_sounding(voice) != 0; }

}  // namespace engine

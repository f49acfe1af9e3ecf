/*
 * Picks a source's switch by its object's name, then reads it from the world's settings.
 */
#include "engine/media/SoundSwitches.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/media/AudioSource.h"

namespace engine {

bool soundSwitchedOn(World& world, const AudioSource& source) {
    const SoundSwitches* s = world.service<SoundSwitches>();
    if (!s) return true;
    const bool isMusic = std::find(s->music.begin(), s->music.end(), source.object().name()) != s->music.end();
    const std::string& setting = isMusic ? s->musicSetting : s->soundSetting;
    // A switch with no setting named, or none stored yet, counts as on.
    return setting.empty() || world.settings().getInt(setting, 1) != 0;
}

}  // namespace engine

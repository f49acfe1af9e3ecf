/*
 * Turns sound events into voices on the output and keeps track of which source holds which voice.
 * onTrace leads to play or stop, and afterFrame then drops records that ended or whose object is
 * gone. Voice numbers are reused, so a record in voices_ counts only while owns confirms it
 * against ownerOf_ and the output.
 */
#include "engine/render/SoundBoard.h"

#include <unordered_set>

#include "engine/core/World.h"
#include "engine/media/AudioSource.h"

namespace engine {

bool plainClipName(const std::string& clip) {
    return !clip.empty() && clip.find("..") == std::string::npos && clip[0] != '/';
}

// A sounding voice is not enough: its number may since have gone to another source, which ownerOf_
// reveals.
bool SoundBoard::owns(const Voice& v, const std::string& name) const {
    auto it = ownerOf_.find(v.voice);
    return it != ownerOf_.end() && it->second == name && output_.sounding(v.voice);
}

void SoundBoard::play(const std::string& name, const std::string& clip, bool loop) {
    if (clip.empty()) return;
    stop(name);  // playing again starts from the beginning
    if (!plainClipName(clip)) return;
    float volume = 1;
    // Stays 0 when no object has this name; afterFrame then does not halt the sound for a missing
    // object.
    std::uint64_t id = 0;
    if (GameObject* o = world_.find(name)) {
        id = o->id();
        if (auto* a = o->get<AudioSource>()) volume = a->volume;
    }
    const std::optional<int> voice = output_.start(clip, loop, volume);
    if (!voice) return;
    // Overwrites any earlier owner, so that source's old record fails owns from here on.
    ownerOf_[*voice] = name;
    voices_[name] = Voice{*voice, id, clip};
}

void SoundBoard::stop(const std::string& name) {
    auto it = voices_.find(name);
    if (it == voices_.end()) return;
    // Without the check, stopping a sound that has ended could silence another one now using its
    // voice.
    if (owns(it->second, name)) output_.halt(it->second.voice);
    voices_.erase(it);
}

void SoundBoard::onTrace(const TraceEvent& e) {
    if (e.ev != "sound") return;
    const std::string what = e.text("do");
    const std::string name = e.text("name");
    if (what == "play") {
        bool loop = false;
        if (auto* v = e.get("loop"))
            if (auto* b = std::get_if<bool>(&v->v)) loop = *b;
        play(name, e.text("clip"), loop);
    } else if (what == "stop") {
        stop(name);
    }
}

void SoundBoard::afterFrame() {
    if (voices_.empty()) return;
    std::unordered_set<std::uint64_t> live;
    for (GameObject* o : world_.objects()) live.insert(o->id());
    for (auto it = voices_.begin(); it != voices_.end();) {
        if (!owns(it->second, it->first)) {
            it = voices_.erase(it);  // it ended by itself, or its voice went to another sound
        } else if (it->second.objectId != 0 && !live.count(it->second.objectId)) {
            // Ownership was confirmed just above, so this halts the vanished object's own sound.
            output_.halt(it->second.voice);
            it = voices_.erase(it);
        } else {
            ++it;
        }
    }
}

std::vector<std::string> SoundBoard::playingClips() const {
    std::vector<std::string> out;
    for (auto& [name, v] : voices_)
        if (owns(v, name)) out.push_back(v.clip);
    return out;
}

}  // namespace engine

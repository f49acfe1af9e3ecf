#include "engine/audio/SoundBoard.h"

#include "engine/core/World.h"
#include "engine/media/AudioSource.h"

namespace engine {

bool plainClipName(const std::string& clip) {
    return !clip.empty() && clip.find("..") == std::string::npos && clip[0] != '/';
}

bool SoundBoard::owns(std::uint64_t objectId, const Voice& v) const {
    auto it = ownerOf_.find(v.voice);
    return it != ownerOf_.end() && it->second == objectId && output_.sounding(v.voice);
}

void SoundBoard::play(const AudioSource& source) {
    if (source.clip.empty()) return;
    const std::uint64_t id = source.object().id();
    stop(id);  // playing again starts from the beginning
    if (!plainClipName(source.clip)) return;
    const std::optional<int> voice = output_.start(source.clip, source.loop, source.volume);
    if (!voice) return;
    ownerOf_[*voice] = id;
    voices_[id] = Voice{*voice, source.clip};
}

void SoundBoard::stop(std::uint64_t objectId) {
    auto it = voices_.find(objectId);
    if (it == voices_.end()) return;
    if (owns(objectId, it->second)) output_.halt(it->second.voice);
    voices_.erase(it);
}

void SoundBoard::afterFrame() {
    for (Part* part : world_.partsOf(PartKind::Audio)) {
        if (part->removed() || part->object().destroyed()) continue;
        auto& source = static_cast<AudioSource&>(*part);
        switch (source.takeRequest()) {
            case SoundRequest::Play: play(source); break;
            case SoundRequest::Stop: stop(source.object().id()); break;
            case SoundRequest::None: break;
        }
    }
    for (auto it = voices_.begin(); it != voices_.end();) {
        if (!owns(it->first, it->second)) {
            it = voices_.erase(it);  // it ended by itself, or its voice went to another sound
        } else if (!world_.findById(it->first)) {
            output_.halt(it->second.voice);
            it = voices_.erase(it);
        } else {
            ++it;
        }
    }
}

std::vector<std::string> SoundBoard::playingClips() const {
    std::vector<std::string> out;
    for (auto& [id, v] : voices_)
        if (owns(id, v)) out.push_back(v.clip);
    return out;
}

}  // namespace engine

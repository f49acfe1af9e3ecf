#include "engine/backend/sdl/Mixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <type_traits>
#include <sys/stat.h>
#include <unordered_set>

#include "engine/backend/sdl/QuietStderr.h"
#include "engine/core/World.h"
#include "engine/media/AudioSource.h"

namespace engine {

namespace {
constexpr int kChannels = 32;

// SDL2_mixer is loaded when the mixer opens, not when the program starts: a muted run (a
// screenshot, a test) never loads it nor the dozen libraries it brings (synthesisers, sound
// servers, codecs).
struct MixerLibrary {
    bool loaded = false;
    decltype(&Mix_Init) init = nullptr;
    decltype(&Mix_Quit) quit = nullptr;
    decltype(&Mix_OpenAudio) openAudio = nullptr;
    decltype(&Mix_CloseAudio) closeAudio = nullptr;
    decltype(&Mix_AllocateChannels) allocateChannels = nullptr;
    decltype(&Mix_LoadWAV_RW) loadWavRw = nullptr;
    decltype(&Mix_FreeChunk) freeChunk = nullptr;
    decltype(&Mix_PlayChannelTimed) playChannelTimed = nullptr;
    decltype(&Mix_HaltChannel) haltChannel = nullptr;
    decltype(&Mix_Playing) playing = nullptr;
    decltype(&Mix_Volume) volume = nullptr;

    // Empty when it is ready; else why not.
    std::string load() {
        if (loaded) return {};
#if defined(_WIN32)
        const char* name = "SDL2_mixer.dll";
#elif defined(__APPLE__)
        const char* name = "libSDL2_mixer-2.0.0.dylib";
#else
        const char* name = "libSDL2_mixer-2.0.so.0";
#endif
        void* library = SDL_LoadObject(name);
        if (!library) return SDL_GetError();
        bool all = true;
        auto find = [&](auto& f, const char* symbol) {
            f = reinterpret_cast<std::remove_reference_t<decltype(f)>>(SDL_LoadFunction(library, symbol));
            all = all && f;
        };
        find(init, "Mix_Init");
        find(quit, "Mix_Quit");
        find(openAudio, "Mix_OpenAudio");
        find(closeAudio, "Mix_CloseAudio");
        find(allocateChannels, "Mix_AllocateChannels");
        find(loadWavRw, "Mix_LoadWAV_RW");
        find(freeChunk, "Mix_FreeChunk");
        find(playChannelTimed, "Mix_PlayChannelTimed");
        find(haltChannel, "Mix_HaltChannel");
        find(playing, "Mix_Playing");
        find(volume, "Mix_Volume");
        if (!all) {
            SDL_UnloadObject(library);
            return std::string(name) + " lacks a function the game needs";
        }
        loaded = true;  // and kept to the end of the process, as SDL keeps its own
        return {};
    }
};

MixerLibrary& mix() {
    static MixerLibrary library;
    return library;
}

bool fileExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}
}  // namespace

Mixer::Mixer(World& world, std::string soundsDir) : world_(world), soundsDir_(std::move(soundsDir)) {}

Mixer::~Mixer() {
    if (!open_) return;
    mix().haltChannel(-1);
    for (auto& [clip, c] : chunks_)
        if (c) mix().freeChunk(c);
    mix().closeAudio();
    mix().quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool Mixer::open() {
    if (open_) return true;
    if (const std::string why = mix().load(); !why.empty()) {
        world_.log().warning("no sound, the game plays silently (" + why + ")");
        return false;
    }
    std::string failure;
    {
        // The warning below is written after this, when standard error is open again.
        QuietStderr quiet;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            failure = SDL_GetError();
        } else {
            mix().init(MIX_INIT_OGG);
            if (mix().openAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
                failure = SDL_GetError();
                SDL_QuitSubSystem(SDL_INIT_AUDIO);
            }
        }
    }
    if (!failure.empty()) {
        world_.log().warning("no sound device, the game plays silently (" + failure + ")");
        return false;
    }
    mix().allocateChannels(kChannels);
    channelOwner_.assign(kChannels, {});
    open_ = true;
    return true;
}

Mix_Chunk* Mixer::chunk(const std::string& clip) {
    auto it = chunks_.find(clip);
    if (it != chunks_.end()) return it->second;
    Mix_Chunk* c = nullptr;
    const bool safe = clip.find("..") == std::string::npos && clip[0] != '/';
    for (const char* ext : {".ogg", ".wav"}) {
        const std::string path = soundsDir_ + "/" + clip + ext;
        if (!safe || !fileExists(path)) continue;
        c = mix().loadWavRw(SDL_RWFromFile(path.c_str(), "rb"), 1);
        if (c) break;
        world_.log().warning("sound \"" + clip + "\": " + path + " cannot be read (" + SDL_GetError() + ")");
    }
    if (!c && safe) world_.log().warning("sound \"" + clip + "\" has no file under assets/sounds/");
    chunks_[clip] = c;
    return c;
}

bool Mixer::owns(const Voice& v, const std::string& name) const {
    return v.channel >= 0 && v.channel < static_cast<int>(channelOwner_.size()) && channelOwner_[v.channel] == name &&
           mix().playing(v.channel);
}

void Mixer::play(const std::string& name, const std::string& clip, bool loop) {
    if (clip.empty()) return;
    stop(name);  // playing again starts from the beginning
    Mix_Chunk* c = chunk(clip);
    if (!c) return;
    const int channel = mix().playChannelTimed(-1, c, loop ? -1 : 0, -1);
    if (channel < 0) return;  // every channel busy: this sound is skipped
    float volume = 1;
    std::uint64_t id = 0;
    if (GameObject* o = world_.find(name)) {
        id = o->id();
        if (auto* a = o->get<AudioSource>()) volume = a->volume;
    }
    mix().volume(channel, static_cast<int>(std::lround(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME)));
    if (channel >= static_cast<int>(channelOwner_.size())) channelOwner_.resize(static_cast<std::size_t>(channel) + 1);
    channelOwner_[channel] = name;
    voices_[name] = Voice{channel, id, clip};
}

void Mixer::stop(const std::string& name) {
    auto it = voices_.find(name);
    if (it == voices_.end()) return;
    if (owns(it->second, name)) mix().haltChannel(it->second.channel);
    voices_.erase(it);
}

void Mixer::onTrace(const TraceEvent& e) {
    if (!open_ || e.ev != "sound") return;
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

void Mixer::afterFrame() {
    if (!open_ || voices_.empty()) return;
    std::unordered_set<std::uint64_t> live;
    for (GameObject* o : world_.objects()) live.insert(o->id());
    for (auto it = voices_.begin(); it != voices_.end();) {
        const bool mine = owns(it->second, it->first);
        if (!mine) {
            it = voices_.erase(it);  // it ended by itself, or its channel went to another sound
        } else if (it->second.objectId != 0 && !live.count(it->second.objectId)) {
            mix().haltChannel(it->second.channel);
            it = voices_.erase(it);
        } else {
            ++it;
        }
    }
}

std::vector<std::string> Mixer::playingClips() const {
    std::vector<std::string> out;
    for (auto& [name, v] : voices_)
        if (owns(v, name)) out.push_back(v.clip);
    return out;
}

}  // namespace engine

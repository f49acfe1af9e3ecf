#include "engine/backend/sdl/Mixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <sys/stat.h>

#include "engine/backend/sdl/QuietStderr.h"
#include "engine/core/World.h"

namespace engine {

namespace {
constexpr int kChannels = 32;

bool fileExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}
}  // namespace

Mixer::Mixer(World& world, std::string soundsDir)
    : world_(world), soundsDir_(std::move(soundsDir)), board_(world, *this) {}

Mixer::~Mixer() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    for (auto& [clip, c] : chunks_)
        if (c) Mix_FreeChunk(c);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool Mixer::open() {
    if (open_) return true;
    std::string failure;
    {
        // The warning below is written after this, when standard error is open again.
        QuietStderr quiet;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            failure = SDL_GetError();
        } else {
            Mix_Init(MIX_INIT_OGG);
            if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
                failure = Mix_GetError();
                SDL_QuitSubSystem(SDL_INIT_AUDIO);
            }
        }
    }
    if (!failure.empty()) {
        world_.log().warning("no sound device, the game plays silently (" + failure + ")");
        return false;
    }
    Mix_AllocateChannels(kChannels);
    open_ = true;
    return true;
}

Mix_Chunk* Mixer::chunk(const std::string& clip) {
    auto it = chunks_.find(clip);
    if (it != chunks_.end()) return it->second;
    Mix_Chunk* c = nullptr;
    for (const char* ext : {".ogg", ".wav"}) {
        const std::string path = soundsDir_ + "/" + clip + ext;
        if (!fileExists(path)) continue;
        c = Mix_LoadWAV(path.c_str());
        if (c) break;
        world_.log().warning("sound \"" + clip + "\": " + path + " cannot be read (" + Mix_GetError() + ")");
    }
    if (!c) world_.log().warning("sound \"" + clip + "\" has no file under assets/sounds/");
    chunks_[clip] = c;
    return c;
}

std::optional<int> Mixer::start(const std::string& clip, bool loop, float volume) {
    Mix_Chunk* c = chunk(clip);
    if (!c) return std::nullopt;
    const int channel = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    if (channel < 0) return std::nullopt;  // every channel busy: this sound is skipped
    Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME)));
    return channel;
}

void Mixer::halt(int voice) { Mix_HaltChannel(voice); }

bool Mixer::sounding(int voice) const { return Mix_Playing(voice) != 0; }

void Mixer::onTrace(const TraceEvent& e) {
    if (open_) board_.onTrace(e);
}

void Mixer::afterFrame() {
    if (open_) board_.afterFrame();
}

std::vector<std::string> Mixer::playingClips() const { return board_.playingClips(); }

}  // namespace engine

/*
 * Plays sound clips through SDL2_mixer, whose functions are looked up at run time and called
 * through one shared table. open loads that table and the audio device, and has to succeed before
 * start, halt or sounding is called, since the table's pointers are null until then. start takes a
 * clip from the cache or disk and puts it on a free channel, whose number is the voice that halt
 * and sounding take. afterFrame holds or resumes all channels with the world, then lets the board
 * do its work for the frame.
 */
#include "engine/backend/sdl/Mixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <type_traits>

#include "engine/backend/sdl/PlainFile.h"
#include "engine/backend/sdl/QuietStderr.h"
#include "engine/core/World.h"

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
    decltype(&Mix_Pause) pause = nullptr;
    decltype(&Mix_Resume) resume = nullptr;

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
        // The cast takes its type from the field being filled, so each pointer gets the signature
        // the header declares. One missing symbol turns `all` false for good.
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
        find(pause, "Mix_Pause");
        find(resume, "Mix_Resume");
        if (!all) {
            // `loaded` stays false here, so a later call starts over and looks up every pointer
            // again.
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

}  // namespace

Mixer::Mixer(World& world, std::string soundsDir)
    : world_(world), soundsDir_(std::move(soundsDir)), board_(world, *this) {}

Mixer::~Mixer() {
    // Without a successful open there is no device to close, and the table's pointers may be null.
    if (!open_) return;
    // Order matters: channels stop before the chunks they play are freed, and the device closes
    // before its SDL subsystem ends.
    mix().haltChannel(-1);
    for (auto& [clip, c] : chunks_)
        if (c) mix().freeChunk(c);
    mix().closeAudio();
    mix().quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// A failure leaves `open_` false, so calling again makes a fresh attempt.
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
            // The buffer of 1024 sample frames lasts about 23 ms at 44100 a second; a larger one
            // would delay sounds more.
            if (mix().openAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
                // The error text is copied before the subsystem is shut down, which could replace
                // it. The shutdown belongs here because the destructor does it only for an open
                // mixer.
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
    open_ = true;
    return true;
}

// Results are cached by clip name, null included, so a clip that cannot be loaded is searched for
// and warned about once.
Mix_Chunk* Mixer::chunk(const std::string& clip) {
    auto it = chunks_.find(clip);
    if (it != chunks_.end()) return it->second;
    Mix_Chunk* c = nullptr;
    bool corrupt = false;
    // An .ogg wins over a .wav of the same name; a corrupt .ogg is reported and the .wav tried
    // next.
    for (const char* ext : {".ogg", ".wav"}) {
        const std::string path = soundsDir_ + "/" + clip + ext;
        if (!isPlainFile(path)) continue;
        // The final 1 has the loader close the stream itself.
        c = mix().loadWavRw(SDL_RWFromFile(path.c_str(), "rb"), 1);
        if (c) break;
        corrupt = true;
        world_.log().warning("sound \"" + clip + "\": " + path + " is corrupt (" + SDL_GetError() + ")");
    }
    if (!c && !corrupt) world_.log().warning("sound \"" + clip + "\" has no file under assets/sounds/");
    chunks_[clip] = c;
    return c;
}

std::optional<int> Mixer::start(const std::string& clip, bool loop, float volume) {
    Mix_Chunk* c = chunk(clip);
    if (!c) return std::nullopt;
    // The first -1 picks any free channel, a loop count of -1 repeats without end while 0 plays
    // once, and the last -1 sets no time limit.
    const int channel = mix().playChannelTimed(-1, c, loop ? -1 : 0, -1);
    if (channel < 0) return std::nullopt;  // every channel busy: this sound is skipped
    // Set on every start, because a channel keeps the volume of the sound it played before. A
    // volume of 0.5 becomes 64 of 128.
    mix().volume(channel, static_cast<int>(std::lround(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME)));
    return channel;
}

void Mixer::halt(int voice) { mix().haltChannel(voice); }

// A paused channel still counts as playing, so a sound held with the game is not taken for
// finished.
bool Mixer::sounding(int voice) const { return mix().playing(voice) != 0; }

void Mixer::afterFrame() {
    if (!open_) return;
    // Sounds hold where they are while the game is held (a full-screen advert), and go on after.
    if (world_.paused() != held_) {
        held_ = world_.paused();
        if (held_) mix().pause(-1);
        else mix().resume(-1);
    }
    board_.afterFrame();
}

std::vector<std::string> Mixer::playingClips() const { return board_.playingClips(); }

}  // namespace engine

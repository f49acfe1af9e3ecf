#pragma once
// One run of the game, as both programs start it: the component registry, the engine, the build
// table (a scene without its file is left out, and a fault), settings, the simulated SDKs, a script, the
// autoplayer and the recording platform (the desktop puts its window in its place). The caller
// drives frames (headless: as fast as it can; desktop: in real time).
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/backend/headless/RecordingPlatform.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Monkey.h"
#include "engine/runtime/ScriptPlayer.h"
#include "engine/core/Launch.h"
#include "engine/core/Result.h"
#include "engine/core/SettingsStore.h"
#include "engine/net/WebClient.h"
#include "engine/scenefile/ComponentRegistry.h"
#include "engine/sdk/SdkConfig.h"
#include "game/autoplay/Autoplay.h"

namespace apps {

// How a program names its options in the lines it says about them: "--start nowhere" for one
// started from a command line, "?start=nowhere" for a page started from its address.
enum class OptionSpelling { CommandLine, Query };

struct SessionOptions {
    OptionSpelling spelling = OptionSpelling::CommandLine;
    std::string start = "boot";
    double seconds = 120;
    double step = 1.0 / 60.0;
    std::string scriptFile;
    // Set for this run only (--setting), over what the settings store holds.
    std::map<std::string, int> settings;
    // Where stored settings are kept between runs: the program's settingsStore makes the store
    // (a file, the browser's localStorage), and `settingsFile` (--settings) is the file a program
    // is asked to use; with no store, settings live in memory for the run.
    std::string settingsFile;
    std::function<std::unique_ptr<engine::SettingsStore>(engine::Log&)> settingsStore;
    // What differs from launch to launch (engine/core/Launch.h); unset, it follows `seed` and a
    // fixed clock, so that the run is the same every time.
    std::optional<engine::Launch> launch;
    std::string ads = "fill";
    bool offline = false;
    std::uint32_t seed = 1;
    bool autoplay = false;
    // Seeded random input instead of a player (engine/runtime/Monkey.h): it also picks each
    // frame's length.
    std::optional<std::uint32_t> monkey;
    // With both the monkey and the simulated child: the monkey plays the first this many seconds
    // of every scene, then lets go and the child plays it on, so a run goes through the whole game
    // and the monkey meets every scene in play (0: both play every frame).
    double monkeyTurn = 0;
    std::string assetsDir;
    // The simulated SDKs answer in step with the frames (a run is the same every time); the
    // desktop game turns this off so that they answer in real time on their own threads.
    bool sdkLockstep = true;
    // On threads of their own, or (builds without threads) on the main thread at the frame start;
    // the trace is the same either way.
    engine::SdkThreading sdkThreading = engine::kDefaultSdkThreading;
    // Where web requests are answered from: with `offline`, nowhere (every request is a network
    // error); else from the table of canned answers in this file (apps/common/NetTable.h); else
    // by `webClient`, when the program gives one (the desktop game fetches for real); else
    // nowhere. Canned answers and "nowhere" come in step with the frames.
    std::string netTable;
    std::function<std::unique_ptr<engine::WebClient>(engine::World&)> webClient;
    // Where `webClient` asks for the promoted apps of the menu's tiles, in place of the host the
    // scene names (game/monetisation/CpFetch.h); empty for none (no tile is fetched). Unset, the
    // scene's addresses are asked for as they stand.
    std::optional<std::string> promoAddress;
};

class Session {
public:
    explicit Session(const SessionOptions& options);
    ~Session();
    // Reads the stored settings (their lines go to the trace), sets up the web answers, loads the first scene (after what the launch scene keeps for the
    // whole process, when the first scene is another one) and the script. False (with `error`
    // set) when the table of answers or the script is bad, or the first scene cannot be read; a
    // scene that fails to load is logged by the world, and the run is over at once.
    bool begin(std::string& error);
    bool firstSceneLoaded() const { return firstSceneLoaded_; }
    // One frame of `dt` seconds (the monkey's own choice when it plays): script, autoplay and
    // monkey input, then the world's frame.
    void frame(double dt);
    // The run is over: the game quit, the time is up, a scene that is not built yet was asked for,
    // a scene the game asked for did not load, or the simulated child has come home from the end
    // screen and plays no more.
    bool over() const;
    bool childFinished() const { return autoplayer_ && autoplayer_->finished(); }
    game::Autoplayer* autoplayer() { return autoplayer_.get(); }
    // Pointer events and back keys the monkey has given (0 without one).
    std::int64_t monkeyEvents() const { return monkey_ ? monkey_->events() : 0; }
    engine::World& world() { return engine_->world(); }
    engine::Engine& engine() { return *engine_; }
    engine::ScriptPlayer& player() { return *player_; }
    engine::RecordingPlatform& platform() { return *platform_; }
    const SessionOptions& options() const { return options_; }
    const engine::ComponentRegistry& registry() const { return registry_; }
    // Exit status: 0 clean, 1 when the game wrote an error line of its own.
    int status() const;

private:
    SessionOptions options_;
    engine::ComponentRegistry registry_;
    std::unique_ptr<engine::RecordingPlatform> platform_;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<engine::ScriptPlayer> player_;
    std::unique_ptr<game::Autoplayer> autoplayer_;
    std::unique_ptr<engine::Monkey> monkey_;
    bool firstFrame_ = true;
    bool firstSceneLoaded_ = false;
    int turnLoads_ = -1;       // the scene load the monkey's turn began at
    double turnStart_ = 0;     // and when
    std::vector<std::string> missingScenes_;  // named by the build table, with no file
};

}  // namespace apps

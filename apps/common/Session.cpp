/*
 * Builds one run of the game and carries it from start to exit status. The constructor assembles
 * engine, world, services and players; begin() then attaches stored settings, chooses who answers
 * web requests, reads the script and opens the first scene, and must succeed before frames are
 * driven. Each frame() gathers input from monkey, child and script before the world advances.
 * over() tells the caller when to stop, and status() turns the log and fault counts into the exit
 * code.
 */
#include "apps/common/Session.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "apps/common/NetTable.h"
#include "apps/common/Options.h"
#include "apps/common/Services.h"
#include "engine/core/Printable.h"
#include "engine/net/CannedWebClient.h"
#include "game/Game.h"
#include "game/monetisation/CpFetch.h"

namespace apps {

Session::Session(const SessionOptions& options) : options_(options) {
    game::resetProcessState();
    game::registerGameComponents(registry_);
    engine::EngineOptions eo;
    if (!options_.assetsDir.empty()) eo.assetsDir = options_.assetsDir;
    eo.seed = options_.seed;
    engine_ = std::make_unique<engine::Engine>(registry_, eo);
    auto& w = engine_->world();
    platform_ = std::make_unique<engine::RecordingPlatform>(w.log());
    w.app().setPlatform(platform_.get());
    // A scene the table names whose file is missing is a fault of the game's files, said once at
    // the start (begin); it stays empty in the table, so asking for it ends the run there. Only
    // looked at, never opened: a FIFO in its place must not hold the start up.
    std::vector<std::string> table = game::buildTable();
    for (auto& name : table) {
        std::error_code ec;
        if (std::filesystem::exists(engine_->loader().assetsDir() + "/scenes/" + name + ".json", ec)) continue;
        missingScenes_.push_back(name);
        // The name is blanked, not erased, so that later scenes keep their build indices: with
        // scene 1 missing, index 2 still means the same scene.
        name.clear();
    }
    w.setBuildTable(table);
    for (auto& [k, v] : options_.settings) w.settings().setInt(k, v);
    w.own(std::make_unique<engine::Launch>(options_.launch ? *options_.launch : engine::Launch::fixed(options_.seed)));
    w.app().setReachability(options_.offline ? engine::Reachability::None : engine::Reachability::LocalNetwork);
    installServices(w, options_);
    game::installGameHooks(w);
    player_ = std::make_unique<engine::ScriptPlayer>(w, engine_->input());
    // The autoplayer is given the player, so the player must exist first; members are destroyed in
    // reverse order, so the autoplayer also goes before it.
    if (options_.autoplay) autoplayer_ = std::make_unique<game::Autoplayer>(w, *player_);
    if (options_.monkey) monkey_ = std::make_unique<engine::Monkey>(w, engine_->input(), *options_.monkey);
}

// This body runs before any member is destroyed, so the world has let go of its platform,
// whichever was set last, by the time the engine is torn down.
Session::~Session() { engine_->world().app().setPlatform(nullptr); }

bool Session::begin(std::string& error) {
    auto& w = engine_->world();
    if (options_.settingsStore) w.settings().attach(options_.settingsStore(w.log()));
    // The first match wins: with both offline and a table given, the table is not even read, so a
    // bad file goes unreported.
    if (options_.offline) {
        engine::installWebClient(w, engine::CannedWebClient::offline(w));
    } else if (!options_.netTable.empty()) {
        auto table = readNetTable(options_.netTable, error);
        if (!table) return false;
        engine::installWebClient(w, std::make_unique<engine::CannedWebClient>(w, std::move(*table)));
    } else if (options_.webClient) {
        engine::installWebClient(w, options_.webClient(w));
        if (options_.promoAddress) w.own(std::make_unique<game::CpHost>(game::CpHost{*options_.promoAddress}));
    } else {
        engine::installWebClient(w, engine::CannedWebClient::offline(w));
    }
    if (!options_.scriptFile.empty()) {
        std::string text;
        if (options_.scriptFile == "-") {
            std::ostringstream ss;
            ss << std::cin.rdbuf();
            // Standard input is read to its end here, so the run does not start until the input is
            // closed.
            text = ss.str();
        } else if (!engine::readTextFile(options_.scriptFile, text, std::size_t{256} << 20)) {
            error = engine::printable(options_.scriptFile) + ": cannot read the script";
            return false;
        }
        auto ops = engine::parseScript(text, options_.scriptFile);
        if (!ops) {
            error = ops.errors().front();
            return false;
        }
        player_->addAll(*ops);
    }
    std::string start = options_.start;
    // Text made only of digits is taken as a build index, so a scene whose name is all digits can
    // be started only by its index.
    if (!start.empty() && start.find_first_not_of("0123456789") == std::string::npos) {
        const int index = std::atoi(start.c_str());
        const auto& table = w.buildTable();
        // An empty name marks a scene whose file the constructor did not find.
        if (index < 0 || index >= static_cast<int>(table.size()) || table[index].empty()) {
            error = spellOption(options_.spelling, "start", start) + ": no scene has that build index; the scenes are " +
                    startableScenes();
            return false;
        }
        start = table[static_cast<std::size_t>(index)];
    }
    // A first scene that cannot be read is a bad argument; one that is read but faulty is a
    // fault of the game, with its lines in the log.
    const std::string& assets = engine_->loader().assetsDir();
    if (!std::filesystem::is_directory(std::filesystem::path(assets) / "scenes")) {
        error = (options_.assetsDir.empty() ? "the assets folder " + assets : spellOption(options_.spelling, "assets", assets)) +
                ": no scenes folder in it";
        return false;
    }
    // The launch scene is needed even when the run starts elsewhere. If both are the same scene,
    // the error names the start option.
    for (const std::string& needed : {start, std::string(game::kLaunchScene)}) {
        std::error_code ec;
        if (!std::filesystem::exists(std::filesystem::path(assets) / "scenes" / (needed + ".json"), ec)) {
            error = (needed == start ? spellOption(options_.spelling, "start", start) : std::string("the launch scene")) +
                    ": there is no scene file scenes/" + needed + ".json in " + assets + "; the scenes are " + startableScenes();
            return false;
        }
    }
    // Reported only after the checks above, so a run refused for a bad argument does not log these
    // faults.
    for (const std::string& name : missingScenes_)
        w.fault("scene " + engine::quote(name) + " of the game has no file scenes/" + name + ".json in " + assets);
    // A failed load still lets begin() return true; over() then ends the run through
    // firstSceneLoaded_.
    firstSceneLoaded_ = game::openFirstScene(w, start);
    return true;
}

void Session::frame(double dt) {
    auto& w = engine_->world();
    bool monkeyPlays = monkey_ != nullptr, childPlays = autoplayer_ != nullptr;
    if (monkeyPlays && childPlays && options_.monkeyTurn > 0) {
        // A changed load count starts a new turn; turnLoads_ begins at -1 so that the first scene
        // gets one too. With monkeyTurn 5 and a scene first seen at time 20, the monkey plays
        // until 25 and the child from then on.
        if (w.scenesLoaded() != turnLoads_) {
            turnLoads_ = w.scenesLoaded();
            turnStart_ = w.time();
        }
        monkeyPlays = w.time() - turnStart_ < options_.monkeyTurn;
        childPlays = !monkeyPlays;
        if (childPlays) monkey_->letGo();
    }
    // The monkey's length replaces the caller's dt before frameTime is worked out, so the script
    // and the world use the same step.
    if (monkeyPlays) dt = monkey_->beforeFrame();
    // The first frame counts as time 0 whatever its dt, so script operations are timed from there.
    const double frameTime = firstFrame_ ? 0.0 : w.time() + dt;
    firstFrame_ = false;
    if (childPlays) autoplayer_->beforeFrame();
    player_->beforeFrame(frameTime);
    w.frame(dt);
    player_->afterFrame();
}

bool Session::over() const {
    auto& w = engine_->world();
    if (w.app().quitRequested() || w.unbuiltSceneRequested() >= 0 || childFinished()) return true;
    if (!w.failedSceneLoad().empty()) return true;  // nothing to play from there
    if (!firstSceneLoaded_) return true;  // its fault lines are in the log
    // Stops before a frame that would pass the limit: with step 0.5 and seconds 1, time 0.5 allows
    // another frame and time 1.0 does not. The 1e-9 absorbs rounding in the summed time, and the
    // firstFrame_ test keeps the time limit from ending a run before its first frame.
    return !firstFrame_ && w.time() + options_.step > options_.seconds + 1e-9;
}

int Session::status() const {
    // Every error line counts, not only the world's faults; the ad networks' answers (a failed ad
    // load) are theirs, not the game's.
    engine::World& w = engine_->world();
    // Three error lines of which three are the services' leave the game clean; a fourth of its own
    // makes the status 1.
    const bool gameErrors = w.log().errorCount() > w.log().serviceErrorCount();
    return w.faultCount() > 0 || gameErrors ? 1 : 0;
}

}  // namespace apps

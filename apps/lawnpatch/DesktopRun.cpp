#include "apps/lawnpatch/DesktopRun.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <thread>
#include <variant>
#include <vector>

#include "apps/common/FrameClock.h"
#include "apps/common/FramePacer.h"
#include "apps/common/RealTimeHelpers.h"
#include "apps/common/UpcomingScene.h"
#include "engine/backend/posix/FileSettingsStore.h"
#include "engine/backend/posix/AtomicFile.h"
#include "engine/backend/sdl/ContactSheet.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/Printable.h"
#include "engine/net/curl/CurlWebClient.h"
#include "engine/runtime/ScriptRecorder.h"
#include "engine/sdk/MainAdNetwork.h"
#include "engine/sdk/VideoAdNetwork.h"
#include "game/shell/SceneIndex.h"

namespace apps {

namespace {
// The frames a second of a window whose renderer does not wait for the display.
constexpr double kPacedRate = 60;
// What of a loading screen's frame (which costs about a millisecond) goes to readying the next
// scene's pictures.
constexpr double kPrepareSeconds = 0.004;
constexpr double kNoLimit = 1e9;

// What the simulated child did, in a few lines: the scenes it went through, a line a round of the
// game (a round begins at the first level; the loading screens between scenes are left out), and
// the game's own faults as they happen. The simulated ad networks' failures are only counted, in
// the closing line.
class Summary : public engine::TraceSink {
public:
    explicit Summary(const engine::Log& log) : log_(log) {}
    ~Summary() override { flush(); }

    void onTrace(const engine::TraceEvent& e) override {
        if (e.ev == "scene") {
            const auto* index = e.get("index");
            const auto* number = index ? std::get_if<std::int64_t>(&index->v) : nullptr;
            const int scene = number ? static_cast<int>(*number) : -1;
            if (scene == game::indexOf(game::SceneIndex::Loading)) return;
            if (scene == game::indexOf(game::SceneIndex::Level1)) flush();
            std::ostringstream visit;
            visit << std::fixed << std::setprecision(2) << "t=" << e.t << " " << e.text("name");
            line_ += (line_.empty() ? "" : ", ") + visit.str();
        } else if (faultLine(e, log_)) {
            flush();
            std::cout << std::fixed << std::setprecision(2) << "t=" << e.t << " error: " << e.text("text") << "\n";
        }
    }
    void flush() {
        if (!line_.empty()) std::cout << line_ << "\n";
        line_.clear();
    }

private:
    const engine::Log& log_;
    std::string line_;
};

// How a run went, as its closing line says it, in words for whoever watched: the simulated ad
// networks' failures (a cold start's first interstitials, asked for before the menu starts the
// networks, among them) are logged as errors but are no fault of the game, so they leave the exit
// status 0.
std::string howItWent(Session& s) {
    const engine::Log& log = s.world().log();
    const int ads = log.serviceErrorCount(), own = log.errorCount() - ads;
    std::ostringstream out;
    if (own == 0) out << "the game ran without a fault";
    else out << "the game met " << own << (own == 1 ? " fault" : " faults") << " (the error lines above)";
    if (ads > 0)
        out << "; the simulated advert networks refused " << ads << (ads == 1 ? " request" : " requests")
            << ", as designed";
    out << " (exit status " << s.status() << ")";
    return out.str();
}

std::function<std::unique_ptr<engine::SettingsStore>(engine::Log&)> fileStore(const std::string& path) {
    return [path](engine::Log& log) { return std::make_unique<engine::FileSettingsStore>(path, log); };
}

engine::BackendOptions backendOptions(const DesktopOptions& o, bool screenshot) {
    engine::BackendOptions b;
    b.width = o.width;
    b.height = o.height;
    b.fullScreen = o.fullScreen && !screenshot;
    b.software = o.software || screenshot;
    b.mute = o.mute || screenshot;
    b.hidden = screenshot;
    b.picturesAtOnce = screenshot;
    b.requireDisplay = !screenshot;
    b.assetsDir = o.session.assetsDir.empty() ? engine::defaultAssetsDir() : o.session.assetsDir;
    b.particleSeed ^= o.session.seed;
    return b;
}

// Loads the first scene. Nothing when the run goes on; else the status to exit with, said on
// standard error: 2 for a bad argument (a first scene that cannot be read among them), 1 for a
// first scene that is faulty (its faults have been echoed already).
std::optional<int> beginRun(Session& s) {
    std::string error;
    if (!s.begin(error)) {
        std::cerr << "lawnpatch: " << error << "\n";
        return 2;
    }
    if (!s.firstSceneLoaded()) {
        std::cerr << "lawnpatch: the scene " << engine::quote(s.options().start) << " did not load\n";
        return 1;
    }
    return std::nullopt;
}

// --record: the moves that reach the game, written as a simulator script: the player's through
// the window, and the simulated child's through the script player.
// The file takes its place when the run ends: a run cut short by a full disk leaves an older
// recording whole.
struct Record {
    std::unique_ptr<engine::AtomicFile> atomic;
    std::ofstream file;
    std::unique_ptr<engine::ScriptRecorder> recorder;
    // False (said on standard error) when the file cannot be written.
    bool open(const std::string& path, Session& s) {
        if (path.empty()) return true;
        atomic = std::make_unique<engine::AtomicFile>(path);
        std::string error;
        if (atomic->open(error)) file.open(atomic->temporaryPath());
        if (!file) {
            std::cerr << "lawnpatch: --record " << engine::printable(path) << ": cannot write it\n";
            return false;
        }
        recorder = std::make_unique<engine::ScriptRecorder>(s.world(), file);
        return true;
    }
    ~Record() {
        if (!recorder) return;  // nothing was recorded: the temporary file goes
        recorder.reset();
        file.close();
        std::string error;
        if (!file) std::cerr << "lawnpatch: --record: the moves could not all be written; the file is left as it was\n";
        else if (!atomic->commit(error)) std::cerr << "lawnpatch: --record: " << engine::printable(error) << "\n";
    }
};

// The end of a run that the game did not choose.
void sayWhyOver(Session& s) {
    auto& w = s.world();
    if (!w.failedSceneLoad().empty())
        std::cerr << "lawnpatch: the scene " << engine::quote(w.failedSceneLoad())
                  << " did not load (the lines above say why); the run ends here\n";
    else if (w.unbuiltSceneRequested() >= 0)
        std::cerr << "lawnpatch: scene " << w.unbuiltSceneRequested() << " is not in the game yet; the run ends here\n";
    else if (s.childFinished())
        std::cerr << "lawnpatch: the simulated child has come home from the end screen; the run ends here\n";
}

// The game cannot go on: a plain card says so until the player taps it, or for a few seconds.
void showErrorCard(engine::SdlBackend& backend) {
    using Clock = std::chrono::steady_clock;
    const std::vector<std::string> lines = {"Sorry, something went wrong.", "The game has to stop here.", "",
                                            "Tap to close."};
    backend.cardDismissed();  // what was already waiting was meant for the game
    const Clock::time_point until = Clock::now() + std::chrono::seconds(6);
    while (Clock::now() < until) {
        backend.drawCard(lines);
        backend.present();
        if (backend.cardDismissed()) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
    }
}
}  // namespace

int runWindowed(const DesktopOptions& o) {
    SessionOptions so = o.session;
    so.seconds = 1e12;  // a player stops by closing the window
    so.sdkLockstep = false;
    so.webClient = [](engine::World&) { return std::make_unique<engine::CurlWebClient>(); };
    so.promoAddress = LP_PROMO_ADDRESS;
    // A child at the window gets a new gate question each launch, and the parents' choices are kept.
    so.launch = freshLaunch();
    const std::string settingsFile = so.settingsFile.empty() ? engine::defaultSettingsPath() : so.settingsFile;
    if (settingsFile.empty()) std::cerr << "lawnpatch: no HOME folder: settings last for this run only\n";
    else so.settingsStore = fileStore(settingsFile);
    LogEcho echo(std::cerr, "lawnpatch");
    Session session(so);
    session.world().addTraceSink(&echo);
    std::string error;
    auto backend = engine::SdlBackend::open(session.world(), session.engine().input(), backendOptions(o, false), error);
    if (!backend) {
        session.world().removeTraceSink(&echo);
        std::cerr << "lawnpatch: no display (" << error << "); the simulated child plays without a window instead\n";
        return runHeadless(o);
    }
    Record record;
    if (!record.open(o.record, session)) return 2;
    if (auto status = beginRun(session)) return *status;
    auto& w = session.world();
    using Clock = std::chrono::steady_clock;
    const auto seconds = [](Clock::duration d) { return std::chrono::duration<double>(d).count(); };
    const Clock::time_point start = Clock::now();
    FrameClock clock(so.step);
    // One draw and one present a game frame: at the display's rate where the present waits for
    // it, else on a steady beat with the time between spent asleep.
    const bool vsync = backend->presentWaitsForDisplay();
    FramePacer pacer(kPacedRate);
    std::int64_t presents = 0;
    ChildClosesAdverts child;
    UpcomingScene upcoming;
    backend->prepare(w, kNoLimit);  // the first scene's first frame rasterises nothing
    while (true) {
        const Clock::time_point now = Clock::now();
        const double dt = clock.step(seconds(now - start));
        if (!backend->pollEvents()) break;
        session.frame(dt);
        backend->afterFrame(static_cast<float>(dt));
        if (so.autoplay) child.afterFrame(w, seconds(now - start));
        if (const engine::World* next = upcoming.of(session)) backend->prepare(*next, kPrepareSeconds);
        const bool showing = backend->windowShowing();
        if (showing) {
            backend->draw();
            backend->present();
            ++presents;
        }
        if (session.over()) {
            sayWhyOver(session);
            if (!w.failedSceneLoad().empty()) showErrorCard(*backend);
            break;
        }
        if (!vsync || !showing) {
            const double due = pacer.next(seconds(Clock::now() - start));
            std::this_thread::sleep_until(start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(due)));
        }
    }
    if (w.log().errorCount() > 0) std::cerr << "lawnpatch: " << howItWent(session) << "\n";
    // For measuring the pacing from outside (tools/window-rate.sh).
    if (std::getenv("LP_FRAME_STATS")) {
        const double wall = seconds(Clock::now() - start);
        std::cerr << "lawnpatch: " << presents << " presents in " << std::fixed << std::setprecision(1) << wall
                  << " s (" << presents / wall << " a second; " << (vsync ? "vsync" : "paced at 60") << ")\n";
    }
    const int status = session.status();
    backend.reset();
    w.removeTraceSink(&echo);
    return status;
}

int runScreenshot(const DesktopOptions& o) {
    // Screenshots need no screen: SDL's offscreen driver and the software renderer make the same
    // pixels on every machine.
    if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    SessionOptions so = o.session;
    so.seconds = o.at + 1;
    if (!so.settingsFile.empty()) so.settingsStore = fileStore(so.settingsFile);
    LogEcho echo(std::cerr, "lawnpatch");
    Session session(so);
    session.world().addTraceSink(&echo);
    std::string error;
    auto backend = engine::SdlBackend::open(session.world(), session.engine().input(), backendOptions(o, true), error);
    if (!backend) {
        std::cerr << "lawnpatch: cannot draw the screenshot: " << error << "\n";
        return 2;
    }
    if (auto status = beginRun(session)) return *status;
    auto& w = session.world();
    bool first = true;
    // On the world's clock, which runs on while a full-screen advert holds the game, so that a
    // moment can show the advert itself.
    while (first || w.clock() + 1e-9 < o.at) {
        first = false;
        backend->pumpEvents();
        if (backend->closeRequested()) {
            std::cerr << "lawnpatch: asked to stop at " << w.time() << " s, before " << o.at
                      << " s; no screenshot written\n";
            w.removeTraceSink(&echo);
            return 1;
        }
        session.frame(so.step);
        backend->afterFrame(static_cast<float>(so.step));
        if (session.over()) break;
    }
    if (w.clock() + 1e-9 < o.at) {
        sayWhyOver(session);
        std::cerr << "lawnpatch: the run ended at " << w.clock() << " s, before " << o.at
                  << " s; this is its last frame\n";
    }
    backend->draw();
    if (!backend->saveScreenshot(o.screenshot, error)) {
        std::cerr << "lawnpatch: " << error << "\n";
        return 2;
    }
    // The picture is written either way; a fault of the game on the way there is the exit status
    // as in every other run.
    const int status = session.status();
    if (status != 0) std::cerr << "lawnpatch: " << howItWent(session) << "\n";
    backend.reset();
    w.removeTraceSink(&echo);
    return status;
}

namespace {

// When each scene of a run began and when the first advert covered it, from the trace.
class Timeline : public engine::TraceSink {
public:
    struct Visit {
        std::string scene;
        int index;
        double from;
        double to = -1;  // the game time of the frame that left it
    };
    std::vector<Visit> visits;
    double firstAdvert = -1;
    std::int64_t firstAdvertFrame = -1;

    void onTrace(const engine::TraceEvent& e) override {
        if (e.ev == "scene") {
            if (!visits.empty()) visits.back().to = e.t;
            const auto* index = e.get("index");
            const auto* number = index ? std::get_if<std::int64_t>(&index->v) : nullptr;
            visits.push_back({e.text("name"), number ? static_cast<int>(*number) : -1, e.t});
        } else if (e.ev == "ads" && firstAdvert < 0 && (e.text("call") == "showInterstitial" || e.text("call") == "show")) {
            firstAdvert = e.t;
            firstAdvertFrame = e.frame;
        }
    }
};

struct Moment {
    double t;
    std::string caption;
    // Taken at this frame instead, for a moment within a full-screen advert: game time stands
    // still while one is up, the frames go on.
    std::int64_t frame = -1;
};

std::string seconds(double t) {
    std::ostringstream s;
    s << std::fixed << std::setprecision(1) << t << " s";
    return s.str();
}

// The telling moments of a run: every scene a third of the way through its first visit (a level
// is then well under way), every level also just before it ends, and the first advert over the
// game.
std::vector<Moment> tellingMoments(const Timeline& timeline, double end, double step) {
    std::vector<Moment> out;
    std::vector<std::string> seen;
    constexpr int kFirstLevelIndex = 2;
    constexpr double kAdvertSettled = 0.5;
    // Each scene is shown in its last visit: the child's first visit to the menu is spent at the
    // grown-ups' gate, and the first loading screen comes before the networks have an advert.
    for (auto it = timeline.visits.rbegin(); it != timeline.visits.rend(); ++it) {
        const auto& v = *it;
        const double to = v.to < 0 ? end : v.to;
        if (to - v.from < step / 2) continue;  // left before its first frame
        if (std::find(seen.begin(), seen.end(), v.scene) != seen.end()) continue;
        seen.push_back(v.scene);
        const double middle = v.from + std::floor((to - v.from) / 3 / step) * step;
        out.push_back({middle, v.scene + " (" + seconds(middle) + ")"});
        if (v.index >= kFirstLevelIndex && to - step > middle)
            out.push_back({to - step, v.scene + " at its end (" + seconds(to - step) + ")"});
    }
    if (timeline.firstAdvert >= 0) {
        const auto settled = static_cast<std::int64_t>(std::lround(kAdvertSettled / step));
        out.push_back({timeline.firstAdvert, "an advert over the game (" + seconds(timeline.firstAdvert) + ")",
                       timeline.firstAdvertFrame + settled});
    }
    std::sort(out.begin(), out.end(), [](const Moment& a, const Moment& b) { return a.t < b.t; });
    return out;
}

// Plays the run again (it is the same run every time) with the desktop backend drawing offscreen,
// and takes a picture at each moment.
bool drawContactSheet(const DesktopOptions& o, const SessionOptions& so, const std::vector<Moment>& moments,
                      const std::string& path, std::string& error) {
    if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    Session session(so);
    auto backend = engine::SdlBackend::open(session.world(), session.engine().input(), backendOptions(o, true), error);
    if (!backend) return false;
    if (!session.begin(error) || !session.firstSceneLoaded()) {
        error = "the run did not start again";
        return false;
    }
    engine::ContactSheet sheet;
    auto& w = session.world();
    std::size_t next = 0;
    while (!session.over() && next < moments.size()) {
        backend->pumpEvents();
        if (backend->closeRequested()) {
            error = "asked to stop";
            return false;
        }
        session.frame(so.step);
        backend->afterFrame(static_cast<float>(so.step));
        const auto reached = [&](const Moment& m) {
            return m.frame >= 0 ? w.frameCount() >= m.frame : w.time() + 1e-9 >= m.t;
        };
        while (next < moments.size() && reached(moments[next])) {
            backend->draw();
            if (!sheet.add(backend->renderer(), moments[next].caption, error)) return false;
            ++next;
        }
    }
    return sheet.write(path, "Lawn Patch, played by the simulated child", error);
}

}  // namespace

int runHeadless(const DesktopOptions& o) {
    SessionOptions so = o.session;
    so.autoplay = true;
    if (!so.settingsFile.empty()) so.settingsStore = fileStore(so.settingsFile);
    // Unless told otherwise, the child plays the whole game (both rounds take about 680 s of game
    // time; the run ends when it is home again), not the simulator's usual two minutes.
    if (so.seconds == SessionOptions{}.seconds || so.seconds > 3600) so.seconds = 1200;
    Timeline timeline;
    int status = 0;
    double end = 0;
    {
        Session session(so);
        Summary summary(session.world().log());
        session.world().addTraceSink(&summary);
        session.world().addTraceSink(&timeline);
        Record record;
        if (!record.open(o.record, session)) return 2;
        if (auto failed = beginRun(session)) return *failed;
        if (!o.record.empty()) std::cout << "the simulated child's moves go to " << o.record << "\n";
        while (!session.over()) session.frame(so.step);
        summary.flush();
        sayWhyOver(session);
        auto& w = session.world();
        end = w.time();
        std::cout << std::fixed << std::setprecision(2) << "t=" << end << " end in scene " << w.sceneName() << ": "
                  << howItWent(session) << "\n";
        w.removeTraceSink(&timeline);
        w.removeTraceSink(&summary);
        status = session.status();
    }
    const std::string path = "lawnpatch-contact-sheet.png";
    std::string error;
    if (drawContactSheet(o, so, tellingMoments(timeline, end, so.step), path, error))
        std::cout << "pictures of the run: " << std::filesystem::absolute(path).string() << "\n";
    else
        std::cerr << "lawnpatch: no pictures of the run: " << error << "\n";
    return status;
}

}  // namespace apps

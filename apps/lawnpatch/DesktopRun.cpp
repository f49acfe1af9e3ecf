#include "apps/lawnpatch/DesktopRun.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <memory>
#include <optional>
#include <thread>

#include "engine/backend/sdl/SdlBackend.h"
#include "engine/net/curl/CurlWebClient.h"
#include "engine/runtime/ScriptRecorder.h"
#include "engine/sdk/MainAdNetwork.h"
#include "engine/sdk/VideoAdNetwork.h"

namespace apps {

namespace {
constexpr double kMaxFrame = 0.1;

// Warnings and errors of the game on standard error, as they happen.
class LogEcho : public engine::TraceSink {
public:
    void onTrace(const engine::TraceEvent& e) override {
        if (e.ev != "log") return;
        const std::string level = e.text("level");
        if (level == "info") return;
        std::cerr << "lawnpatch: " << level << ": " << e.text("text") << "\n";
    }
};

// What the simulated child did, in a few lines: the scenes it went through and what went wrong.
class Summary : public engine::TraceSink {
public:
    void onTrace(const engine::TraceEvent& e) override {
        if (e.ev == "scene") {
            std::cout << std::fixed << std::setprecision(2) << "t=" << e.t << " scene " << e.text("name") << "\n";
        } else if (e.ev == "log" && e.text("level") == "error") {
            std::cout << "t=" << e.t << " error: " << e.text("text") << "\n";
        }
    }
};

engine::BackendOptions backendOptions(const DesktopOptions& o, bool screenshot) {
    engine::BackendOptions b;
    b.width = o.width;
    b.height = o.height;
    b.fullScreen = o.fullScreen && !screenshot;
    b.software = o.software || screenshot;
    b.mute = o.mute || screenshot;
    b.hidden = screenshot;
    b.requireDisplay = !screenshot;
    b.assetsDir = o.session.assetsDir.empty() ? engine::defaultAssetsDir() : o.session.assetsDir;
    b.particleSeed ^= o.session.seed;
    return b;
}

// On the desktop an advert waits for its close control; the simulated child presses it after a
// moment, as a child who has seen enough of it would.
class ChildClosesAdverts {
public:
    void afterFrame(engine::World& w, double now) {
        auto* main = w.service<engine::MainAdNetwork>();
        auto* video = w.service<engine::VideoAdNetwork>();
        const auto shown = main && main->shownAd() ? main->shownAd() : (video ? video->shownAd() : std::nullopt);
        if (!shown) {
            since_ = -1;
            return;
        }
        if (since_ < 0) since_ = now;
        if (now - since_ < kWatchSeconds) return;
        if (shown->network == "main") main->closeShownAd();
        else video->closeShownAd();
        since_ = -1;
    }

private:
    static constexpr double kWatchSeconds = 1.5;
    double since_ = -1;
};

// Loads the first scene; false (said on standard error) when there is nothing to play.
bool beginRun(Session& s) {
    std::string error;
    if (!s.begin(error)) {
        std::cerr << "lawnpatch: " << error << "\n";
        return false;
    }
    if (s.world().sceneName().empty()) {
        std::cerr << "lawnpatch: the scene \"" << s.options().start << "\" did not load\n";
        return false;
    }
    return true;
}

// The end of a run that the game did not choose.
void sayWhyOver(Session& s) {
    auto& w = s.world();
    if (w.unbuiltSceneRequested() >= 0)
        std::cerr << "lawnpatch: scene " << w.unbuiltSceneRequested() << " is not in the game yet; the run ends here\n";
    else if (s.childFinished())
        std::cerr << "lawnpatch: the simulated child has come home from the end screen; the run ends here\n";
}
}  // namespace

int runWindowed(const DesktopOptions& o) {
    SessionOptions so = o.session;
    so.seconds = 1e12;  // a player stops by closing the window
    so.sdkLockstep = false;
    so.webClient = [](engine::World&) { return std::make_unique<engine::CurlWebClient>(); };
    LogEcho echo;
    Session session(so);
    session.world().addTraceSink(&echo);
    std::string error;
    auto backend = engine::SdlBackend::open(session.world(), session.engine().input(), backendOptions(o, false), error);
    if (!backend) {
        session.world().removeTraceSink(&echo);
        std::cerr << "lawnpatch: no display (" << error << "); the simulated child plays without a window instead\n";
        return runHeadless(o);
    }
    std::ofstream recordFile;
    std::unique_ptr<engine::ScriptRecorder> recorder;
    if (!o.record.empty()) {
        recordFile.open(o.record);
        if (!recordFile) {
            std::cerr << "lawnpatch: cannot write " << o.record << "\n";
            return 2;
        }
        recorder = std::make_unique<engine::ScriptRecorder>(session.world(), recordFile);
        backend->setRecorder(recorder.get());
    }
    if (!beginRun(session)) return 2;
    auto& w = session.world();
    using Clock = std::chrono::steady_clock;
    const auto seconds = [](Clock::duration d) { return std::chrono::duration<double>(d).count(); };
    Clock::time_point last = Clock::now();
    const Clock::time_point start = last;
    bool first = true;
    ChildClosesAdverts child;
    while (true) {
        const Clock::time_point now = Clock::now();
        const double dt = first ? so.step : std::min(kMaxFrame, seconds(now - last));
        last = now;
        const double frameTime = first ? 0.0 : w.time() + dt;
        first = false;
        if (!backend->pollEvents(frameTime)) break;
        session.frame(dt);
        backend->afterFrame(static_cast<float>(dt));
        if (so.autoplay) child.afterFrame(w, seconds(now - start));
        backend->draw();
        backend->present();
        if (session.over()) {
            sayWhyOver(session);
            break;
        }
        // Without vsync, do not spin faster than the screen can show.
        const double spent = seconds(Clock::now() - now);
        if (spent < 1.0 / 120.0) std::this_thread::sleep_for(std::chrono::duration<double>(1.0 / 120.0 - spent));
    }
    backend->setRecorder(nullptr);
    recorder.reset();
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
    LogEcho echo;
    Session session(so);
    session.world().addTraceSink(&echo);
    std::string error;
    auto backend = engine::SdlBackend::open(session.world(), session.engine().input(), backendOptions(o, true), error);
    if (!backend) {
        std::cerr << "lawnpatch: cannot draw the screenshot: " << error << "\n";
        return 2;
    }
    if (!beginRun(session)) return 2;
    auto& w = session.world();
    bool first = true;
    while (first || w.time() + 1e-9 < o.at) {
        first = false;
        backend->pumpEvents();
        session.frame(so.step);
        backend->afterFrame(static_cast<float>(so.step));
        if (session.over()) break;
    }
    if (w.time() + 1e-9 < o.at) {
        sayWhyOver(session);
        std::cerr << "lawnpatch: the run ended at " << w.time() << " s, before " << o.at << " s; this is its last frame\n";
    }
    backend->draw();
    if (!backend->saveScreenshot(o.screenshot, error)) {
        std::cerr << "lawnpatch: " << error << "\n";
        return 2;
    }
    backend.reset();
    w.removeTraceSink(&echo);
    return 0;
}

int runHeadless(const DesktopOptions& o) {
    SessionOptions so = o.session;
    so.autoplay = true;
    if (so.seconds > 3600) so.seconds = 600;
    Summary summary;
    Session session(so);
    session.world().addTraceSink(&summary);
    if (!beginRun(session)) return 2;
    while (!session.over()) session.frame(so.step);
    sayWhyOver(session);
    auto& w = session.world();
    std::cout << std::fixed << std::setprecision(2) << "t=" << w.time() << " end in scene " << w.sceneName() << " ("
              << w.log().errorCount() << " errors)\n";
    w.removeTraceSink(&summary);
    return session.status();
}

}  // namespace apps

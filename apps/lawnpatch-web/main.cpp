// lawnpatch-web: Lawn Patch in a browser. The page (index.html) shows a loading bar while the
// program and its art arrive, then a card to tap, which also unlocks the sound; the game then
// plays in real time on the page's canvas. The page's query string takes the run options of both
// desktop programs (?start=level2&ads=nofill, ?autoplay), checked as theirs are: a bad one keeps
// the game from starting, and the page says why. The page can read the game's trace
// (window.lawnpatch.trace) and its frame times; its console carries the game's warnings and errors.
#include <memory>
#include <string>
#include <vector>

#include "apps/common/FrameClock.h"
#include "apps/common/QueryString.h"
#include "apps/common/RealTimeHelpers.h"
#include "apps/common/Session.h"
#include "apps/common/TraceWriter.h"
#include "apps/common/UpcomingScene.h"
#include "engine/backend/web/FetchWebClient.h"
#include "engine/backend/web/LocalSettingsStore.h"
#include "engine/backend/web/WebBackend.h"
#include "engine/core/World.h"
#include "engine/runtime/ObjectDump.h"

namespace {

// What of a loading screen's frame goes to readying the next scene's pictures.
constexpr double kPrepareSeconds = 0.006;

// The game's trace, line by line, for the page.
class PageTrace : public engine::TraceSink {
public:
    void onTrace(const engine::TraceEvent& e) override { engine::WebBackend::publishTraceLine(apps::traceLine(e)); }
};

// The game's warnings and errors in the browser's console as they happen; its other lines (the
// levels' own notes among them) are in the trace only. An error written while the game handles
// an advert network's answer (a refused advert) is no fault of the game: a warning there.
class PageConsole : public engine::TraceSink {
public:
    explicit PageConsole(const engine::Log& log) : log_(log) {}
    void onTrace(const engine::TraceEvent& e) override {
        if (e.ev != "log") return;
        const std::string level = e.text("level");
        if (level == "info") return;
        const bool fault = apps::faultLine(e, log_);
        engine::WebBackend::consoleLine(fault, "lawnpatch: " + (fault ? level : std::string("warning")) + ": " + e.text("text"));
    }

private:
    const engine::Log& log_;
};

struct WebRun {
    enum class Phase { Loading, Ready, Playing, Over };
    apps::SessionOptions options;
    std::unique_ptr<apps::Session> session;
    std::unique_ptr<engine::WebBackend> backend;
    std::unique_ptr<PageConsole> console;
    PageTrace trace;
    apps::ChildClosesAdverts child;
    apps::FrameClock clock{1.0 / 60.0};
    apps::UpcomingScene upcoming;
    Phase phase = Phase::Loading;
    double startedAt = 0;
    bool begun = false;

    void fail(const std::string& why) {
        engine::WebBackend::consoleLine(true, "lawnpatch: " + why);
        engine::WebBackend::setPageState("error: " + why);
        phase = Phase::Over;
    }

    void tick() {
        switch (phase) {
            case Phase::Loading: load(); break;
            case Phase::Ready:
                if (backend->started()) {
                    phase = Phase::Playing;
                    clock = apps::FrameClock(1.0 / 60.0);
                    startedAt = engine::WebBackend::now();
                    engine::WebBackend::setPageState("playing");
                }
                break;
            case Phase::Playing: play(); break;
            case Phase::Over: break;
        }
    }

    void load() {
        if (backend->artMissing()) return fail("the list of the game's pictures could not be read");
        if (!backend->artListRead()) return;
        if (!begun) {
            std::string error;
            if (!session->begin(error)) return fail(error);
            if (session->world().sceneName().empty()) return fail("the scene \"" + options.start + "\" did not load");
            // The first frame runs now (the scene as its start callbacks leave it) and is drawn as
            // soon as its own pictures are in, under the start card; the game's time goes on from
            // the tap, the next frame again one fixed step on.
            const double dt = clock.step(engine::WebBackend::now());
            session->frame(dt);
            backend->afterFrame(static_cast<float>(dt));
            backend->loadFirstArt();
            begun = true;
        }
        // The start card shows over that frame; the rest of the pictures arrive behind it.
        if (!backend->firstArtLoaded()) return;
        backend->draw();
        phase = Phase::Ready;
        engine::WebBackend::setPageState("ready");
    }

    void play() {
        const double begin = engine::WebBackend::now();
        auto& w = session->world();
        const double dt = clock.step(begin);
        session->frame(dt);
        backend->afterFrame(static_cast<float>(dt));
        if (options.autoplay) child.afterFrame(w, begin - startedAt);
        // While the loading screen shows, the next scene's pictures are made a little a frame.
        if (const engine::World* next = upcoming.of(*session)) backend->prepare(*next, kPrepareSeconds);
        backend->draw();
        engine::WebBackend::reportFrameTime(w.sceneName(), (engine::WebBackend::now() - begin) * 1000.0);
        if (session->over()) {
            phase = Phase::Over;
            engine::WebBackend::setPageState("over");
        }
    }
};

}  // namespace

int main() {
    auto* run = new WebRun;  // lives as long as the page
    run->options.assetsDir = "/assets";  // the scenes, packed beside the program
    run->options.seconds = 1e12;          // a player stops by closing the page
    run->options.sdkLockstep = false;     // the simulated SDKs answer in real time
    // Web requests are the browser's own fetches (unless the query asks for ?offline).
    run->options.webClient = [](engine::World&) { return std::make_unique<engine::FetchWebClient>(); };
    run->options.spelling = apps::OptionSpelling::Query;
    // A bad value in the page's address is refused as the programs refuse a bad argument: the
    // game does not start, and the page says why.
    const std::vector<std::string> refused = apps::applyQuery(run->options, engine::WebBackend::queryString());
    // The promotion tiles: the build's address, a relative one inside the page's own folder.
    const std::string promo = LP_PROMO_ADDRESS;
    run->options.promoAddress = promo.empty() || promo.find("://") != std::string::npos
                                    ? promo
                                    : engine::WebBackend::pageFolder() + promo;
    // A new gate question each visit, and the parents' choices kept in the browser.
    run->options.launch = apps::freshLaunch();
    if (!run->options.settingsFile.empty())
        engine::WebBackend::consoleLine(false, "lawnpatch: ?settings: the page keeps its settings in the browser, not in a file");
    run->options.settingsStore = [](engine::Log& log) { return std::make_unique<engine::LocalSettingsStore>(log); };
    run->session = std::make_unique<apps::Session>(run->options);
    auto& w = run->session->world();
    run->console = std::make_unique<PageConsole>(w.log());
    w.addTraceSink(run->console.get());
    w.addTraceSink(&run->trace);
    run->backend = std::make_unique<engine::WebBackend>(w, run->session->engine().input(), "#canvas", 20240611u ^ run->options.seed);
    run->backend->setInspector([run](const std::string& name) -> std::string {
        engine::World& world = run->session->world();
        const engine::GameObject* o = world.find(name);
        if (!o) return "null";
        engine::TraceEvent e;
        e.t = world.time();
        e.frame = world.frameCount();
        e.ev = "inspect";
        e.fields = engine::dumpObject(*o);
        const engine::Vec3 p = run->backend->worldToPage(o->position());
        e.fields.emplace_back("page", engine::TraceList{static_cast<double>(p.x), static_cast<double>(p.y)});
        return apps::traceLine(e);
    });
    engine::WebBackend::setPageState("loading");
    for (std::size_t i = 1; i < refused.size(); ++i) engine::WebBackend::consoleLine(true, "lawnpatch: " + refused[i]);
    if (!refused.empty()) run->fail(refused.front());
    engine::WebBackend::runLoop([run] { run->tick(); });
    return 0;
}

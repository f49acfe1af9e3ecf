// The whole game played by the simulated child with every frame drawn, as the desktop program
// draws it (SDL's offscreen driver, the software renderer, 1280 x 720), and each frame timed from
// before the world's frame to after the present. Interleaved with the game's frames, the floor
// program's frame is timed in the same run: a full-screen copy and a present in a window of its
// own. It prints, per scene, the frames, the longest of each visit's first two frames, p50, p99
// and the longest of the rest, and the pictures rasterised there; then the longest frame of the
// game, the busiest scene's steady p50 against the floor's, and the peak resident set.
//
//   game-frames [ASSETS_DIR] [--seconds N] [--budget MB] [--no-floor] [--setting KEY=N]...
// (MB: the picture textures' budget; --no-floor: no floor window, for the game's own resident set;
// --setting as the programs take it, e.g. lawnpatch.adLayout=0 for the adverts laid over the play)
//
// Pin it (`taskset -c 2,3`) on a shared machine; it is a benchmark, not a test.
#include <SDL.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "apps/common/Session.h"
#include "apps/common/UpcomingScene.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/World.h"

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point from) { return std::chrono::duration<double, std::milli>(Clock::now() - from).count(); }

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const std::size_t i = std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size() - 1) + 0.5));
    return v[i];
}

struct SceneFigures {
    int visits = 0;
    double firstTwo = 0;          // the longest of any visit's first two frames
    std::vector<double> steady;   // every later frame
    std::int64_t rasterFirst = 0;  // pictures rasterised in the first two frames of its visits
    std::int64_t rasterLater = 0;
    std::size_t textureBytes = 0;  // the most the picture textures held while it showed
};

// The floor: what a frame costs at the least, one full-screen copy and a present.
class Floor {
public:
    bool open() {
        window_ = SDL_CreateWindow("floor", 0, 0, 1280, 720, SDL_WINDOW_HIDDEN);
        renderer_ = window_ ? SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE) : nullptr;
        texture_ = renderer_ ? SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STATIC, 1280, 720)
                             : nullptr;
        if (!texture_) return false;
        std::vector<std::uint32_t> pixels(1280 * 720);
        for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<std::uint32_t>(i * 2654435761u);
        SDL_UpdateTexture(texture_, nullptr, pixels.data(), 1280 * 4);
        SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
        return true;
    }
    double frame() {
        const Clock::time_point t = Clock::now();
        SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
        SDL_RenderPresent(renderer_);
        return msSince(t);
    }
    ~Floor() {
        if (texture_) SDL_DestroyTexture(texture_);
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (window_) SDL_DestroyWindow(window_);
    }

private:
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
};

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    apps::SessionOptions so;
    so.autoplay = true;
    so.seconds = 1200;
    double budgetMb = -1;
    bool withFloor = true;  // off, the resident set is the game's alone
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--seconds" && i + 1 < argc) so.seconds = std::atof(argv[++i]);
        else if (a == "--budget" && i + 1 < argc) budgetMb = std::atof(argv[++i]);
        else if (a == "--no-floor") withFloor = false;
        else if (a == "--setting" && i + 1 < argc) {
            const std::string kv = argv[++i];
            const std::size_t eq = kv.find('=');
            if (eq == std::string::npos) {
                std::fprintf(stderr, "game-frames: --setting takes KEY=N, not '%s'\n", kv.c_str());
                return 2;
            }
            so.settings[kv.substr(0, eq)] = std::atoi(kv.c_str() + eq + 1);
        }
        else so.assetsDir = a;
    }
    engine::BackendOptions bo = engine::BackendOptions::unattended();
    if (!so.assetsDir.empty()) bo.assetsDir = so.assetsDir;
    bo.picturesAtOnce = false;  // as the desktop program draws
    apps::Session session(so);
    std::string error;
    auto backend = engine::SdlBackend::open(session.world(), session.engine().input(), bo, error);
    if (!backend) {
        std::fprintf(stderr, "game-frames: %s\n", error.c_str());
        return 1;
    }
    if (budgetMb >= 0) backend->art().setBudget(static_cast<std::size_t>(budgetMb * (1 << 20)));
    Floor floor;
    if (withFloor && !floor.open()) {
        std::fprintf(stderr, "game-frames: no floor window: %s\n", SDL_GetError());
        return 1;
    }
    if (!session.begin(error) || !session.firstSceneLoaded()) {
        std::fprintf(stderr, "game-frames: the game did not start: %s\n", error.c_str());
        return 1;
    }
    auto& w = session.world();
    // As the desktop program does: the first scene readied before its first frame, each next one
    // while the loading screen shows.
    apps::UpcomingScene upcoming;
    backend->prepare(w, 1e9);
    std::map<std::string, SceneFigures> scenes;
    std::vector<std::string> order;
    std::vector<double> floorFrames;
    std::string scene;
    int frameInVisit = 0;
    int lastLoads = -1;
    std::size_t peakTextures = 0;
    double longest = 0;
    std::string longestWhere;
    while (!session.over()) {
        const std::int64_t rasterBefore = backend->art().rasterised();
        const Clock::time_point t = Clock::now();
        session.frame(so.step);
        backend->afterFrame(static_cast<float>(so.step));
        if (const engine::World* next = upcoming.of(session)) backend->prepare(*next, 0.004);
        backend->draw();
        backend->present();
        const double ms = msSince(t);
        if (withFloor) floorFrames.push_back(floor.frame());
        // A frame that loads a scene draws the new one: it is that scene's first frame.
        if (w.scenesLoaded() != lastLoads) {
            lastLoads = w.scenesLoaded();
            scene = w.sceneName();
            frameInVisit = 0;
            if (!scenes.count(scene)) order.push_back(scene);
            ++scenes[scene].visits;
        }
        SceneFigures& f = scenes[scene];
        const std::int64_t rastered = backend->art().rasterised() - rasterBefore;
        if (frameInVisit < 2) {
            f.firstTwo = std::max(f.firstTwo, ms);
            f.rasterFirst += rastered;
        } else {
            f.steady.push_back(ms);
            f.rasterLater += rastered;
        }
        ++frameInVisit;
        if (ms > longest) {
            longest = ms;
            longestWhere = scene + " frame " + std::to_string(frameInVisit);
        }
        peakTextures = std::max(peakTextures, backend->art().textureBytes());
        f.textureBytes = std::max(f.textureBytes, backend->art().textureBytes());
    }
    if (floorFrames.empty()) floorFrames.push_back(0);
    const double floorP50 = percentile(floorFrames, 0.5);
    std::printf("%-12s %6s %6s %9s %8s %8s %8s %7s %7s %6s\n", "scene", "visits", "frames", "first2ms", "p50ms", "p99ms",
                "maxms", "rast1st", "rastmid", "texMB");
    double busiest = 0;
    std::string busiestScene;
    for (const std::string& name : order) {
        const SceneFigures& f = scenes[name];
        const double p50 = percentile(f.steady, 0.5);
        const double mx = f.steady.empty() ? 0 : *std::max_element(f.steady.begin(), f.steady.end());
        std::printf("%-12s %6d %6zu %9.2f %8.3f %8.3f %8.2f %7lld %7lld %6.1f\n", name.c_str(), f.visits,
                    f.steady.size() + 2 * f.visits, f.firstTwo, p50, percentile(f.steady, 0.99), mx,
                    static_cast<long long>(f.rasterFirst), static_cast<long long>(f.rasterLater), f.textureBytes / 1e6);
        if (p50 > busiest) {
            busiest = p50;
            busiestScene = name;
        }
    }
    std::printf("%-12s %6s %6zu %9s %8.3f %8.3f %8.2f\n", "floor", "", floorFrames.size(), "", floorP50,
                percentile(floorFrames, 0.99), *std::max_element(floorFrames.begin(), floorFrames.end()));
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    std::printf("longest frame: %.2f ms (%s); over 16.7 ms: %s\n", longest, longestWhere.c_str(),
                longest > 16.7 ? "yes" : "no");
    std::printf("busiest steady frame: %s p50 %.3f ms = %.2fx the floor's %.3f ms\n", busiestScene.c_str(), busiest,
                busiest / floorP50, floorP50);
    std::printf("pictures rasterised: %lld (%.1f Mpx); peak texture bytes %.1f MB\n",
                static_cast<long long>(backend->art().rasterised()), backend->art().pixelsRasterised() / 1e6,
                peakTextures / 1e6);
    std::printf("peak resident set: %.1f MB; game time %.1f s\n", ru.ru_maxrss / 1024.0, w.time());
    return 0;
}

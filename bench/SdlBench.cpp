// The desktop game's costs: one frame of a scene (the world's update, the particles and the whole
// drawing at 1280 x 720 with the software renderer, the slowest there is) with every particle
// emitter of the scene pouring; the start of the program up to its first drawn frame; and a
// whole game played by the simulated child with every frame drawn (frame times and peak memory).
// Runs on SDL's offscreen driver, so it needs no display.
#include <benchmark/benchmark.h>

#ifdef LP_HAVE_SDL
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "apps/common/Session.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/media/ParticleEmitter.h"

namespace {

constexpr double kStep = 1.0 / 60.0;

double threadCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

engine::BackendOptions benchOptions() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    return engine::BackendOptions::unattended();
}

struct Desktop {
    std::unique_ptr<apps::Session> session;
    std::unique_ptr<engine::SdlBackend> backend;
    explicit Desktop(const apps::SessionOptions& so) {
        session = std::make_unique<apps::Session>(so);
        std::string error;
        backend = engine::SdlBackend::open(session->world(), session->engine().input(), benchOptions(), error);
        if (backend) session->begin(error);
    }
    ~Desktop() {
        backend.reset();
        session.reset();
    }
    void frame() {
        backend->pollEvents();
        session->frame(kStep);
        backend->afterFrame(static_cast<float>(kStep));
        backend->draw();
        backend->present();
    }
};

void BM_DesktopFrame(benchmark::State& state, std::string scene) {
    apps::SessionOptions so;
    so.start = scene;
    so.seconds = 1e9;
    Desktop d(so);
    if (!d.backend) {
        state.SkipWithError("no SDL video");
        return;
    }
    // The busiest this scene gets: every emitter pours at once.
    for (engine::GameObject* o : d.session->world().objects())
        if (auto* e = o->get<engine::ParticleEmitter>()) {
            e->loop = true;
            e->play();
        }
    for (int i = 0; i < 120; ++i) d.frame();
    std::vector<double> cpu;
    for (auto _ : state) {
        const double t0 = threadCpuSeconds();
        d.frame();
        cpu.push_back(threadCpuSeconds() - t0);
    }
    std::sort(cpu.begin(), cpu.end());
    if (!cpu.empty()) {
        state.counters["median_cpu_ms"] = cpu[cpu.size() / 2] * 1e3;
        state.counters["max_cpu_ms"] = cpu.back() * 1e3;  // the busiest frame
    }
    state.counters["particles"] = static_cast<double>(d.backend->particles().liveCount());
    state.counters["textures_MB"] = static_cast<double>(d.backend->art().textureBytes()) / 1e6;
}

// A level played from its start to its end by the simulated child, every frame drawn, with every
// emitter pouring from the first time it is played until the level stops it: the frame times of
// each moment of the level (the fades, the rides, the drags), where the frame benchmark above sees
// only the few seconds after its start. `max_cpu_ms` is the busiest frame, and `max_at_s` when it
// came; a picture drawn for the first time is rasterised in its frame, which `p99_cpu_ms` leaves out.
void BM_DesktopLevelPlay(benchmark::State& state, std::string scene) {
    for (auto _ : state) {
        apps::SessionOptions so;
        so.start = scene;
        so.autoplay = true;
        so.seconds = 300;
        Desktop d(so);
        if (!d.backend) {
            state.SkipWithError("no SDL video");
            return;
        }
        for (engine::GameObject* o : d.session->world().objects())
            if (auto* e = o->get<engine::ParticleEmitter>()) e->loop = true;
        std::vector<double> cpu;
        double worst = 0, worstAt = 0;
        while (!d.session->over() && d.session->world().sceneName() == scene) {
            const double t0 = threadCpuSeconds();
            d.frame();
            const double dt = threadCpuSeconds() - t0;
            if (d.session->world().sceneName() != scene) break;  // that frame loaded the next scene
            cpu.push_back(dt);
            if (dt > worst) {
                worst = dt;
                worstAt = d.session->world().time();
            }
        }
        std::sort(cpu.begin(), cpu.end());
        state.counters["frames"] = static_cast<double>(cpu.size());
        if (!cpu.empty()) {
            state.counters["median_cpu_ms"] = cpu[cpu.size() / 2] * 1e3;
            state.counters["p99_cpu_ms"] = cpu[cpu.size() * 99 / 100] * 1e3;
            state.counters["max_cpu_ms"] = worst * 1e3;
            state.counters["max_at_s"] = worstAt;
        }
    }
}

// From nothing to the first frame on the screen: SDL, the window, the renderer, the game, its
// launch scene, its pictures rasterised, one frame run and drawn. Closing down is not counted.
void BM_StartToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        Desktop d(apps::SessionOptions{});
        if (!d.backend) {
            state.SkipWithError("no SDL video");
            return;
        }
        d.frame();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
}

void BM_WholeGameMemory(benchmark::State& state) {
    for (auto _ : state) {
        apps::SessionOptions so;
        so.autoplay = true;
        so.seconds = 600;
        Desktop d(so);
        if (!d.backend) {
            state.SkipWithError("no SDL video");
            return;
        }
        std::vector<double> cpu;
        while (!d.session->over()) {
            const double t0 = threadCpuSeconds();
            d.frame();
            cpu.push_back(threadCpuSeconds() - t0);
        }
        std::sort(cpu.begin(), cpu.end());
        state.counters["frames"] = static_cast<double>(cpu.size());
        if (!cpu.empty()) {
            state.counters["median_cpu_ms"] = cpu[cpu.size() / 2] * 1e3;
            state.counters["p99_cpu_ms"] = cpu[cpu.size() * 99 / 100] * 1e3;
        }
        state.counters["scene_end"] = d.session->world().sceneIndex();
    }
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    state.counters["peak_rss_MB"] = static_cast<double>(ru.ru_maxrss) / 1024.0;
}

const bool registered = [] {
    std::vector<std::string> scenes;
    for (auto& e : std::filesystem::directory_iterator(engine::defaultAssetsDir() + "/scenes"))
        if (e.path().extension() == ".json") scenes.push_back(e.path().stem().string());
    std::sort(scenes.begin(), scenes.end());
    for (auto& s : scenes)
        benchmark::RegisterBenchmark(("BM_DesktopFrame/" + s).c_str(), BM_DesktopFrame, s)
            ->Unit(benchmark::kMillisecond)
            ->MinTime(1.0);
    for (const char* level : {"level1", "level2", "level3", "level4"})
        benchmark::RegisterBenchmark((std::string("BM_DesktopLevelPlay/") + level).c_str(), BM_DesktopLevelPlay, level)
            ->Unit(benchmark::kSecond)
            ->Iterations(1);
    benchmark::RegisterBenchmark("BM_StartToFirstFrame", BM_StartToFirstFrame)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(10);
    benchmark::RegisterBenchmark("BM_WholeGameMemory", BM_WholeGameMemory)->Unit(benchmark::kSecond)->Iterations(1);
    return true;
}();

}  // namespace
#endif

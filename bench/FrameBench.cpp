// One whole frame of a scene of N objects, each with a sprite, a box volume, a component that does
// a little work every frame and a ping-pong move: start, input, updates, timers, tweens, triggers,
// end of frame. Every object moves every frame, so every volume's world box changes. And one frame
// of the decorations scene, where every scene decoration runs at once (no drawing: the desktop's
// frames are SdlBench's).
//
// BM_FrameScaling measures, in one run and in turn, the frame at 500, 5,000 and 50,000 objects with
// one volume in 20 a trigger, the 500-object frame with no trigger, and the 500- and 5,000-object
// frames with every object also under a scale tween (so every volume's box changes size too), and
// reports the medians and the ratios to the 500-object frame of the same kind. The pass should grow
// with the objects, not with their square: 5,000 objects at most 12 times 500, scaled or not, and
// 500 objects without triggers under 15 us (50,000 is reported, not held to a figure).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/media/Sprite.h"
#include "engine/physics/Volumes.h"
#include "engine/runtime/Engine.h"
#include "game/Game.h"
#include "game/kit/SceneHelpers.h"

namespace {

struct Spinner : engine::Component {
    static constexpr const char* kTypeName = "Spinner";
    float phase = 0;
    void update() override {
        phase += world().deltaTime();
        if (phase > 1) phase -= 1;
    }
};

// The objects stand on a grid as dense as 500 of them in 25 columns 0.6 apart and 20 rows 0.45
// apart, whatever their number, so each volume overlaps about as many others at every size.
struct FrameScene {
    engine::ComponentRegistry registry;
    engine::Engine engine{registry};

    // `scaled`: every object also grows and shrinks (a ping-pong scale tween), never turned.
    FrameScene(int count, int triggerEvery, bool scaled = false) {
        auto& w = engine.world();
        const int columns = std::max(1, static_cast<int>(std::lround(25.0 * std::sqrt(count / 500.0))));
        for (int i = 0; i < count; ++i) {
            auto& o = w.createObject(game::numbered("o", i));
            o.setPosition({static_cast<float>(i % columns) * 0.6f - 7, static_cast<float>(i / columns) * 0.45f - 4.5f, 0});
            o.add<engine::Sprite>().order = i % 7;
            o.add<engine::BoxVolume>().isTrigger = triggerEvery > 0 && i % triggerEvery == 0;
            o.addComponent<Spinner>();
            engine::tween(o, engine::TweenRequest::moveTo(o.position().x + 0.3f, o.position().y + 0.2f)
                                 .time(0.5f + static_cast<float>(i % 5) * 0.1f)
                                 .ease(engine::EaseCurve::OutSine)
                                 .loop(engine::LoopMode::PingPong));
            if (scaled)
                engine::tween(o, engine::TweenRequest::scaleTo(1.3f, 0.8f)
                                     .time(0.7f + static_cast<float>(i % 3) * 0.1f)
                                     .loop(engine::LoopMode::PingPong));
        }
        for (int i = 0; i < 3; ++i) frame();
    }
    void frame() { engine.world().frame(1.0 / 60); }
};

void BM_FrameOf500Objects(benchmark::State& state) {
    FrameScene scene(500, 0);
    for (auto _ : state) scene.frame();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FrameOf500Objects)->Unit(benchmark::kMicrosecond);

void BM_FrameWithTriggers(benchmark::State& state) {
    FrameScene scene(static_cast<int>(state.range(0)), 20);
    for (auto _ : state) scene.frame();
}
BENCHMARK(BM_FrameWithTriggers)->Arg(500)->Arg(5000)->Arg(50000)->Unit(benchmark::kMicrosecond);

void BM_FrameWithoutTriggers(benchmark::State& state) {
    FrameScene scene(static_cast<int>(state.range(0)), 0);
    for (auto _ : state) scene.frame();
}
BENCHMARK(BM_FrameWithoutTriggers)->Arg(5000)->Arg(50000)->Unit(benchmark::kMicrosecond);

void BM_FrameWithTriggersScaled(benchmark::State& state) {
    FrameScene scene(static_cast<int>(state.range(0)), 20, true);
    for (auto _ : state) scene.frame();
}
BENCHMARK(BM_FrameWithTriggersScaled)->Arg(500)->Arg(5000)->Unit(benchmark::kMicrosecond);

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

void BM_FrameScaling(benchmark::State& state) {
    struct Figure {
        const char* name;
        std::unique_ptr<FrameScene> scene;
        int framesPerSample;
        std::vector<double> seconds;  // per frame, one a sample
    };
    Figure figures[] = {
        {"us_500", std::make_unique<FrameScene>(500, 20), 100, {}},
        {"us_5000", std::make_unique<FrameScene>(5000, 20), 10, {}},
        {"us_50000", std::make_unique<FrameScene>(50000, 20), 1, {}},
        {"us_500_no_triggers", std::make_unique<FrameScene>(500, 0), 100, {}},
        {"us_500_scaled", std::make_unique<FrameScene>(500, 20, true), 100, {}},
        {"us_5000_scaled", std::make_unique<FrameScene>(5000, 20, true), 10, {}},
    };
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        for (Figure& f : figures) {
            f.scene->frame();  // back in the cache after the others
            const auto t0 = Clock::now();
            for (int i = 0; i < f.framesPerSample; ++i) f.scene->frame();
            f.seconds.push_back(std::chrono::duration<double>(Clock::now() - t0).count() / f.framesPerSample);
        }
    }
    const double base = median(figures[0].seconds);
    for (Figure& f : figures) state.counters[f.name] = median(f.seconds) * 1e6;
    state.counters["ratio_5000"] = median(figures[1].seconds) / base;
    state.counters["ratio_50000"] = median(figures[2].seconds) / base;
    state.counters["ratio_5000_scaled"] = median(figures[5].seconds) / median(figures[4].seconds);
}
BENCHMARK(BM_FrameScaling)->Unit(benchmark::kMillisecond)->Iterations(40);

void BM_DecorationsSceneFrame(benchmark::State& state) {
    game::resetProcessState();
    engine::ComponentRegistry registry;
    game::registerGameComponents(registry);
    engine::Engine e(registry);
    auto& w = e.world();
    w.setBuildTable(game::buildTable());
    if (!w.loadSceneNow("decorations")) {
        state.SkipWithError("the decorations scene did not load");
        return;
    }
    for (int i = 0; i < 60; ++i) w.frame(1.0 / 60);
    for (auto _ : state) {
        w.frame(1.0 / 60);
        // bgScrollling writes a line a frame; a long run should not measure the log growing.
        if (w.log().lines().size() > 100000) w.log().clear();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DecorationsSceneFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

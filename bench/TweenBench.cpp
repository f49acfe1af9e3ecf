// The tween engine's frame pass: 10,000 running tweens of every kind and curve on 2,500 objects
// (a move, a turn, a scale and one more each), and the cost of pausing one object among them.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/media/Path.h"
#include "engine/tween/TweenEngine.h"

namespace {

using engine::EaseCurve;
using engine::LoopMode;
using engine::TweenRequest;

constexpr int kObjects = 2500;
constexpr int kCurves = static_cast<int>(EaseCurve::Count);

struct Scene {
    engine::World world;
    engine::TweenEngine* tweens = nullptr;
    std::vector<engine::GameObject*> objects;
    float fill = 0;

    Scene() {
        tweens = &world.own(std::make_unique<engine::TweenEngine>(world));
        world.setStage(engine::Stage::Tweens, tweens);
        auto& path = world.createObject("pathW");
        path.add<engine::Path>().nodes = {{1, 1, 0}, {2, -1, 0}, {3, 0.5f, 0}, {4, 0, 0}};
        for (int i = 0; i < kObjects; ++i) {
            auto& o = world.createObject("o" + std::to_string(i));
            o.setPosition({static_cast<float>(i % 50) * 0.2f, static_cast<float>(i / 50) * 0.2f, 0});
            objects.push_back(&o);
            auto curve = [&](int k) { return static_cast<EaseCurve>((i * 4 + k) % kCurves); };
            const float time = 0.5f + static_cast<float>(i % 7) * 0.4f;
            tweens->start(o, TweenRequest::moveTo(o.position().x + 1, o.position().y - 0.2f)
                                 .time(time).ease(curve(0)).loop(LoopMode::PingPong));
            tweens->start(o, TweenRequest::rotateZ(i % 2 ? 1080.f : -1080.f)
                                 .speed(85).ease(curve(1)).loop(LoopMode::Loop));
            tweens->start(o, TweenRequest::scaleTo(1.1f, 1.1f).time(time).ease(curve(2)).loop(LoopMode::PingPong));
            switch (i % 3) {
                case 0:
                    tweens->start(o, TweenRequest::punchPosition({0, 0, 0.3f}).time(time).ease(curve(3)).loop(LoopMode::Loop));
                    break;
                case 1:
                    tweens->start(o, TweenRequest::moveAlong("pathW").time(2 * time).ease(curve(3)).loop(LoopMode::PingPong));
                    break;
                default:
                    tweens->value(o, 0, 1, 1e6f, curve(3), [this](float v) { fill = v; });
                    break;
            }
        }
        world.frame(1.f / 60.f);
    }
};

void BM_TweenFrame(benchmark::State& state) {
    Scene scene;
    const int count = scene.tweens->totalCount();
    for (auto _ : state) {
        scene.world.frame(1.f / 60.f);
        benchmark::DoNotOptimize(scene.fill);
    }
    state.counters["tweens"] = count;
    state.counters["per_tween"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * count, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TweenFrame)->Unit(benchmark::kMicrosecond);

void BM_PauseAndResumeOneObject(benchmark::State& state) {
    Scene scene;
    int i = 0;
    for (auto _ : state) {
        engine::GameObject& o = *scene.objects[static_cast<std::size_t>(i++ % kObjects)];
        scene.tweens->pauseAll(o);
        scene.tweens->resumeAll(o);
    }
}
BENCHMARK(BM_PauseAndResumeOneObject);

}  // namespace

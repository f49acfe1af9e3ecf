// The tween engine's frame pass: 10,000 running tweens of every kind and curve on 2,500 objects
// (a move, a turn, a scale and one more each), and the cost of pausing one object among them.
//
// BM_TweenFloor measures, in one run and in turn, the engine moving 10,000 objects with one 3D move
// each and the floor of that work: a plain loop over arrays that moves the clock on, divides,
// calls the same easing function, interpolates and stores. It reports both per tween and their
// ratio; the engine should be within 1.5 times the loop.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/media/Path.h"
#include "engine/tween/TweenEngine.h"

namespace {

using engine::EaseCurve;
using engine::LoopMode;
using engine::TweenRequest;

// Each object gets four tweens, so 2,500 objects make the 10,000.
constexpr int kObjects = 2500;
// Count stands after the last real curve, so a remainder modulo kCurves is a valid EaseCurve as
// long as the enumerators run from 0 without gaps.
constexpr int kCurves = static_cast<int>(EaseCurve::Count);

// "o12": appended, as `"o" + std::to_string(i)` inlined into a loop makes GCC 12 warn falsely of an
// overlapping copy.
std::string numbered(const char* prefix, int i) {
    std::string name = prefix;
    name += std::to_string(i);
    return name;
}

// The world owns the engine, and the raw pointers here only borrow from it. A tween callback
// captures this, so a Scene must stay where it was built and not be copied or moved.
struct Scene {
    engine::World world;
    engine::TweenEngine* tweens = nullptr;
    std::vector<engine::GameObject*> objects;
    float fill = 0;

    Scene() {
        tweens = &world.own(std::make_unique<engine::TweenEngine>(world));
        world.setStage(engine::Stage::Tweens, tweens);
        // The moveAlong tweens below refer to this object by its name. It is not put in objects,
        // so the pause benchmark never picks it.
        auto& path = world.createObject("pathW");
        path.add<engine::Path>().nodes = {{1, 1, 0}, {2, -1, 0}, {3, 0.5f, 0}, {4, 0, 0}};
        for (int i = 0; i < kObjects; ++i) {
            auto& o = world.createObject(numbered("o", i));
            // A grid 50 wide: object 123 stands at x = 23 * 0.2 = 4.6, y = 2 * 0.2 = 0.4.
            o.setPosition({static_cast<float>(i % 50) * 0.2f, static_cast<float>(i / 50) * 0.2f, 0});
            objects.push_back(&o);
            // Numbers the tweens straight through the scene, so neighbours get successive curves:
            // object 3 takes 12 to 15, each modulo kCurves.
            auto curve = [&](int k) { return static_cast<EaseCurve>((i * 4 + k) % kCurves); };
            // Seven lengths from 0.5 to 2.9 seconds, so the loops don't all turn round in the same
            // frame.
            const float time = 0.5f + static_cast<float>(i % 7) * 0.4f;
            tweens->start(o, TweenRequest::moveTo(o.position().x + 1, o.position().y - 0.2f)
                                 .time(time).ease(curve(0)).loop(LoopMode::PingPong));
            tweens->start(o, TweenRequest::rotateZ(i % 2 ? 1080.f : -1080.f)
                                 .speed(85).ease(curve(1)).loop(LoopMode::Loop));
            tweens->start(o, TweenRequest::scaleTo(1.1f, 1.1f).time(time).ease(curve(2)).loop(LoopMode::PingPong));
            // The fourth tween varies by object: 834 punches, 833 path moves and 833 value
            // callbacks.
            switch (i % 3) {
                case 0:
                    tweens->start(o, TweenRequest::punchPosition({0, 0, 0.3f}).time(time).ease(curve(3)).loop(LoopMode::Loop));
                    break;
                case 1:
                    tweens->start(o, TweenRequest::moveAlong("pathW").time(2 * time).ease(curve(3)).loop(LoopMode::PingPong));
                    break;
                default:
                    // These callbacks all write the one fill, which the frame benchmark reads so
                    // that the result counts as used. No loop mode is set here, unlike on the
                    // other tweens.
                    tweens->value(o, 0, 1, 1e6f, curve(3), [this](float v) { fill = v; });
                    break;
            }
        }
        // One frame runs before any timing, which keeps first-frame work out of the measurements.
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
    // A rate turned upside down gives seconds per tween: 10,000 tweens in a 500 microsecond frame
    // show as 50 ns.
    state.counters["per_tween"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * count, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TweenFrame)->Unit(benchmark::kMicrosecond);

void BM_PauseAndResumeOneObject(benchmark::State& state) {
    Scene scene;
    int i = 0;
    for (auto _ : state) {
        // Steps to another object each time and wraps after the last. Resuming straight after
        // pausing leaves the scene running for the next round, and no world frame is timed here.
        engine::GameObject& o = *scene.objects[static_cast<std::size_t>(i++ % kObjects)];
        scene.tweens->pauseAll(o);
        scene.tweens->resumeAll(o);
    }
}
BENCHMARK(BM_PauseAndResumeOneObject);

// The floor: what a 3D move has to do each frame, and nothing else.
struct PlainMoves {
    // Parallel arrays: index i is the same move in all five. The clock is a double, and the
    // quotient is narrowed to float only after the division.
    std::vector<double> elapsed;
    std::vector<float> duration;
    std::vector<engine::Vec3> from, to, out;
    engine::EaseFunction ease;
    PlainMoves(int count, EaseCurve curve) : ease(engine::easeFunction(curve)) {
        elapsed.reserve(count), duration.reserve(count), from.reserve(count), to.reserve(count), out.reserve(count);
        for (int i = 0; i < count; ++i) {
            elapsed.push_back(0);
            // Over 27 hours each, so no move ends during the run and frame() needs no clamp or end
            // check.
            duration.push_back(1e5f + static_cast<float>(i));
            from.push_back({static_cast<float>(i % 100) * 0.1f, static_cast<float>(i / 100) * 0.1f, 0});
            to.push_back(from.back() + engine::Vec3{1, -0.5f, 0.25f});
            out.push_back(from.back());
        }
    }
    __attribute__((noinline)) void frame(double dt) {
        const std::size_t n = elapsed.size();
        for (std::size_t i = 0; i < n; ++i) {
            elapsed[i] += dt;
            const float p = static_cast<float>(elapsed[i] / duration[i]);
            out[i] = from[i] + (to[i] - from[i]) * ease(p);
        }
    }
    // The same loop storing into scene objects instead of an array.
    __attribute__((noinline)) void frame(double dt, const std::vector<engine::GameObject*>& objects) {
        // The count comes from elapsed, so objects must hold at least that many pointers.
        const std::size_t n = elapsed.size();
        for (std::size_t i = 0; i < n; ++i) {
            elapsed[i] += dt;
            const float p = static_cast<float>(elapsed[i] / duration[i]);
            objects[i]->setPosition(from[i] + (to[i] - from[i]) * ease(p));
        }
    }
};

// Start, offset, duration and curve match PlainMoves index for index. Change them in both places,
// or the ratio no longer compares equal work.
struct EngineMoves {
    engine::World world;
    engine::TweenEngine* tweens = nullptr;
    std::vector<engine::GameObject*> objects;
    EngineMoves(int count, EaseCurve curve) {
        tweens = &world.own(std::make_unique<engine::TweenEngine>(world));
        world.setStage(engine::Stage::Tweens, tweens);
        for (int i = 0; i < count; ++i) {
            auto& o = world.createObject(numbered("m", i));
            const engine::Vec3 at{static_cast<float>(i % 100) * 0.1f, static_cast<float>(i / 100) * 0.1f, 0};
            o.setPosition(at);
            objects.push_back(&o);
            tweens->start(o, TweenRequest::moveTo(at + engine::Vec3{1, -0.5f, 0.25f}).time(1e5f + static_cast<float>(i)).ease(curve));
        }
        world.frame(1.0 / 60);
    }
};

// Takes a copy, so sorting leaves the caller's samples in order. With 60 samples it returns index
// 30, the upper of the two middle ones; an empty list gives 0.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

void BM_TweenFloor(benchmark::State& state) {
    constexpr int kMoves = 10000;
    const auto curve = static_cast<EaseCurve>(state.range(0));
    EngineMoves engine(kMoves, curve);
    PlainMoves plain(kMoves, curve);
    using Clock = std::chrono::steady_clock;
    auto seconds = [](Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); };
    // Has its own clocks but stores into the engine's objects, which shows how much of the gap to
    // the plain loop comes from writing to scene objects.
    PlainMoves intoObjects(kMoves, curve);
    std::vector<double> plainNs, engineNs, objectsNs;
    for (auto _ : state) {
        // The three loops take turns within each iteration, so a change in processor speed or load
        // tends to fall on all of them alike.
        auto t0 = Clock::now();
        for (int i = 0; i < 10; ++i) plain.frame(1.0 / 60);
        // Ten frames of 10,000 moves make one sample: 2 ms becomes 20 ns per move.
        plainNs.push_back(seconds(t0) / (10.0 * kMoves) * 1e9);
        t0 = Clock::now();
        for (int i = 0; i < 10; ++i) engine.world.frame(1.0 / 60);
        engineNs.push_back(seconds(t0) / (10.0 * kMoves) * 1e9);
        t0 = Clock::now();
        for (int i = 0; i < 10; ++i) intoObjects.frame(1.0 / 60, engine.objects);
        objectsNs.push_back(seconds(t0) / (10.0 * kMoves) * 1e9);
        benchmark::DoNotOptimize(plain.out.data());
    }
    state.counters["loop_ns"] = median(plainNs);
    state.counters["engine_ns"] = median(engineNs);
    state.counters["loop_into_objects_ns"] = median(objectsNs);
    // A ratio of two medians, so a few disturbed samples on either side hardly move it.
    state.counters["ratio"] = median(engineNs) / median(plainNs);
    state.SetLabel(std::string(engine::easeName(curve)));
}
// Each Arg is a curve, read back through state.range(0). Sixty iterations of ten frames advance
// each clock by about 10 seconds, far short of the durations. The benchmark's own time covers all
// three loops together, so read the counters instead.
BENCHMARK(BM_TweenFloor)
    ->Arg(static_cast<int>(EaseCurve::Linear))
    ->Arg(static_cast<int>(EaseCurve::OutQuad))
    ->Arg(static_cast<int>(EaseCurve::OutSine))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(60);

}  // namespace

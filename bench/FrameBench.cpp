// One whole frame of a scene with 500 objects, each with a component that does a little work
// every frame and a looping tween: start, input, updates, timers, tweens, triggers, end of frame.
// And one frame of the decorations scene, where every scene decoration runs at once (no drawing:
// the desktop's frames are SdlBench's).
#include <benchmark/benchmark.h>

#include "engine/media/Sprite.h"
#include "engine/runtime/Engine.h"
#include "game/Game.h"

namespace {

struct Spinner : engine::Component {
    static constexpr const char* kTypeName = "Spinner";
    float phase = 0;
    void update() override {
        phase += world().deltaTime();
        if (phase > 1) phase -= 1;
    }
};

void BM_FrameOf500Objects(benchmark::State& state) {
    engine::ComponentRegistry registry;
    engine::Engine e(registry);
    auto& w = e.world();
    for (int i = 0; i < 500; ++i) {
        auto& o = w.createObject("o" + std::to_string(i));
        o.setPosition({static_cast<float>(i % 25) * 0.6f - 7, static_cast<float>(i / 25) * 0.45f - 4.5f, 0});
        o.add<engine::Sprite>().order = i % 7;
        o.add<engine::BoxVolume>();
        o.addComponent<Spinner>();
        engine::tween(o, engine::TweenRequest::moveTo(o.position().x + 0.3f, o.position().y + 0.2f)
                             .time(0.5f + static_cast<float>(i % 5) * 0.1f)
                             .ease(engine::EaseCurve::OutSine)
                             .loop(engine::LoopMode::PingPong));
    }
    w.frame(1.0 / 60);
    for (auto _ : state) w.frame(1.0 / 60);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FrameOf500Objects)->Unit(benchmark::kMicrosecond);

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

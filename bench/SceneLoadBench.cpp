// Scene loading against the size of the scene: a flat scene of many objects read and built into a
// world, and a chain of parents far deeper than allowed refused. Both are linear in the objects.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/runtime/Engine.h"
#include "engine/scenefile/SceneLoader.h"
#include "game/Game.h"

namespace {

// Writes the JSON by hand. The camera comes first without a comma, so each object can open with
// one and n = 0 still gives a valid list. Objects stand in rows of 100: i = 250 gets position (50,
// 2).
std::string flatScene(int n) {
    std::string s = R"({"objects": [{"name": "Main Camera", "position": [0, 0, -10], "camera": {"size": 3}})";
    for (int i = 0; i < n; ++i) {
        s += R"(, {"name": "o)" + std::to_string(i) + R"(", "position": [)" + std::to_string(i % 100) + ", " +
             std::to_string(i / 100) + R"(, 0], "sprite": {"art": "box", "order": 3}, "volume": {"size": [1, 1]}})";
    }
    return s + "]}";
}

// Names each object's predecessor as its parent, starting from the root n0. With n = 1000 the last
// object, n999, has 999 ancestors.
std::string chainScene(int n) {
    std::string s = R"({"objects": [{"name": "Main Camera", "camera": {"size": 3}}, {"name": "n0"})";
    for (int i = 1; i < n; ++i)
        s += R"(, {"name": "n)" + std::to_string(i) + R"(", "parent": "n)" + std::to_string(i - 1) + R"("})";
    return s + "]}";
}

void BM_LoadFlatScene(benchmark::State& state) {
    engine::ComponentRegistry registry;
    game::registerGameComponents(registry);
    // Built before the loop, so that only parsing and building are timed, not the string work.
    const std::string text = flatScene(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // A new engine for each pass keeps objects of earlier passes from piling up; making and
        // destroying it counts in the time.
        engine::Engine e(registry);
        auto scene = engine::parseScene(text, "scenes/flat.json", registry);
        if (!scene) state.SkipWithError(scene.errors().front().c_str());
        e.world().beginSceneBuild();
        engine::instantiateScene(e.world(), **scene, registry);
        e.world().endSceneBuild();
        benchmark::DoNotOptimize(e.world().objects().size());
    }
    // Counts objects rather than scenes, so the rates for 1000 and 100000 can be compared
    // directly.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LoadFlatScene)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_RefuseDeepChain(benchmark::State& state) {
    engine::ComponentRegistry registry;
    game::registerGameComponents(registry);
    const std::string text = chainScene(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto scene = engine::parseScene(text, "scenes/deep.json", registry);
        // Success is the failure here: the timing means something only if the parser refuses the
        // chain.
        if (scene) state.SkipWithError("a chain deeper than allowed loaded");
        benchmark::DoNotOptimize(scene.errors().size());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RefuseDeepChain)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

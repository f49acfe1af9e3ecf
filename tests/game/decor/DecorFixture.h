#pragma once
// A tiny scene for the decorations, written in the test: the engine with the decorations'
// component types, the scene's objects from JSON text, a trace, pointer helpers in world
// coordinates and frames of simulated time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/runtime/Engine.h"
#include "engine/media/Camera.h"
#include "engine/scenefile/SceneLoader.h"
#include "game/decor/Decor.h"
#include "tests/support/TraceReader.h"

namespace decor_test {

class DecorScene {
public:
    // `objects`: the inside of the scene's "objects" list.
    explicit DecorScene(const std::string& objects, std::uint32_t seed = 1) {
        game::registerDecor(registry_);
        engine::EngineOptions options;
        options.seed = seed;
        engine_ = std::make_unique<engine::Engine>(registry_, options);
        world().addTraceSink(&trace_);
        // Every scene needs a camera; these are about the decorations.
        auto scene = engine::parseScene("{\"objects\": [" + objects + R"(, {"name": "cam", "camera": {}}]})",
                                        "scenes/test.json", registry_);
        for (auto& e : scene.errors()) ADD_FAILURE() << e;
        if (!scene) return;
        world().beginSceneBuild();
        engine::instantiateScene(world(), **scene, registry_);
        world().endSceneBuild();
    }
    ~DecorScene() { world().removeTraceSink(&trace_); }

    engine::World& world() { return engine_->world(); }
    engine::Input& input() { return engine_->input(); }
    engine::GameObject& obj(const std::string& name) {
        engine::GameObject* o = world().find(name);
        if (!o) throw std::runtime_error("no object " + name);
        return *o;
    }
    const testing_support::TraceReader& read() const { return reader_; }
    engine::TraceRecorder& trace() { return trace_; }

    void frames(int n, double dt = kStep) {
        for (int i = 0; i < n; ++i) world().frame(dt);
    }
    // Frames of 1/60 s until the game time has reached `t` (give or take a hair).
    void runTo(double t) {
        while (world().time() + 1e-9 < t) world().frame(kStep);
    }
    void down(float x, float y) { auto s = screen(x, y); input().pointerDown(s.x, s.y); }
    void move(float x, float y) { auto s = screen(x, y); input().pointerMove(s.x, s.y); }
    void up(float x, float y) { auto s = screen(x, y); input().pointerUp(s.x, s.y); }

    static constexpr double kStep = 1.0 / 60.0;

private:
    engine::Vec3 screen(float x, float y) { return engine::mainCamera(world()).worldToScreen({x, y, 0}); }

    engine::ComponentRegistry registry_;
    std::unique_ptr<engine::Engine> engine_;
    engine::TraceRecorder trace_;
    testing_support::TraceReader reader_{trace_};
};

// Angles are read back in [0, 360): compare them round the circle.
inline float angleGap(float a, float b) {
    float d = std::fmod(std::fabs(a - b), 360.f);
    return std::min(d, 360.f - d);
}

}  // namespace decor_test

#pragma once
// A whole game in a test: the registry with every game component, the engine, a trace recorder
// and a script player, on simulated time. Pointer helpers take world coordinates and go through
// the camera like a real pointer.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Trace.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/ScriptPlayer.h"

namespace testing_support {

class GameFixture {
public:
    GameFixture();
    ~GameFixture();
    engine::World& world() { return engine_->world(); }
    engine::Engine& engine() { return *engine_; }
    engine::TraceRecorder& trace() { return trace_; }
    engine::ScriptPlayer& player() { return *player_; }

    // Loads a scene at once; fails the test with the log's errors when it does not load.
    bool load(const std::string& scene);
    // Runs frames of 1/60 s (script operations are applied before each).
    void frames(int n);
    void runFor(double seconds);
    // Adds script lines (JSON lines, times relative to now).
    void script(const std::string& jsonLines);
    engine::GameObject& obj(const std::string& name);
    void down(float x, float y);
    void move(float x, float y);
    void up(float x, float y);
    // Names of the steps called so far, in order, as "object.step".
    std::vector<std::string> steps() const;
    bool logged(const std::string& text) const { return engine_->world().log().contains(text); }

    static constexpr double kStep = 1.0 / 60.0;

private:
    engine::ComponentRegistry registry_;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<engine::ScriptPlayer> player_;
    engine::TraceRecorder trace_;
    bool first_ = true;
};

}  // namespace testing_support

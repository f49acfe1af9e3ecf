#pragma once
// A whole game in a test: the registry with every game component, the engine, a trace recorder
// and a script player, on simulated time. Pointer helpers take world coordinates and go through
// the camera like a real pointer. read() reads the trace (see TraceReader.h); runUntil() runs
// until a step is called or a condition holds, and playUntil() lets the simulated child play the
// scene (its play in game/autoplay/) until then; both fail the test at their limit.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Trace.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/ScriptPlayer.h"
#include "tests/support/TraceReader.h"

namespace game {
class Autoplayer;
}

namespace testing_support {

class GameFixture {
public:
    GameFixture();
    ~GameFixture();
    engine::World& world() { return engine_->world(); }
    engine::Engine& engine() { return *engine_; }
    engine::TraceRecorder& trace() { return trace_; }
    const TraceReader& read() const { return reader_; }
    engine::ScriptPlayer& player() { return *player_; }

    // Loads a scene at once; fails the test with the log's errors when it does not load.
    bool load(const std::string& scene);
    // Runs frames of 1/60 s (script operations are applied before each).
    void frames(int n);
    void runFor(double seconds);

    // Runs frames until `done` holds (it is asked before every frame), for at most `seconds` of
    // game time; at the limit it fails the test, naming `what`, and returns false.
    bool runUntil(const std::function<bool()>& done, double seconds, const std::string& what = "the awaited condition");
    // Runs until `step` has been called once more than it has been so far, for at most `seconds`
    // (at least one frame). "Object.step", or a bare name: the controller's step in a level
    // fixture, else the step on any object.
    bool runUntil(const std::string& step, double seconds = 30);
    // The same, with the simulated child playing the scene before each frame. The child starts
    // from the scene's beginning on the first call and goes on where it stopped on the next; it
    // stops as soon as the step or condition is reached, though a gesture it has begun finishes
    // in the frames that follow (the script player owns the pointer until then).
    bool playUntil(const std::function<bool()>& done, double seconds, const std::string& what = "the awaited condition");
    bool playUntil(const std::string& step, double seconds = 60);

    // Adds script lines (JSON lines, times relative to now).
    void script(const std::string& jsonLines);
    engine::GameObject& obj(const std::string& name);
    int objectsNamed(const std::string& name);
    void down(float x, float y);
    void move(float x, float y);
    void up(float x, float y);
    // Names of the steps called so far, in order, as "object.step".
    std::vector<std::string> steps() const { return reader_.steps(); }
    bool logged(const std::string& text) const { return engine_->world().log().contains(text); }

    static constexpr double kStep = 1.0 / 60.0;

protected:
    // A bare step name with the object it belongs to ("Scene2.AddDrag1").
    std::string qualified(const std::string& step) const;
    // The object whose steps bare names mean (a level's controller); empty: any object.
    std::string stepOwner_;

private:
    bool runFrames(const std::function<bool()>& done, double seconds, bool checkFirst, bool child, const std::string& what);

    engine::ComponentRegistry registry_;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<engine::ScriptPlayer> player_;
    engine::TraceRecorder trace_;
    TraceReader reader_{trace_};
    std::unique_ptr<game::Autoplayer> child_;
    bool first_ = true;
};

}  // namespace testing_support

#pragma once
// The fixture every level's tests build on: the level's scene loaded in a whole game on simulated
// time, its controller's steps by bare name, the child's own play to reach a moment, pointer
// gestures through the camera, and what the scene shows.
//
// How a level's tests are written (tests/game/levels/levelN/):
// - One header, LevelNFixture.h, derives `LevelN : testing_support::LevelFixture` with the scene
//   and the controller (`LevelFixture("level4", "Scene4")`), and adds only what is the level's
//   own: the tables of its items or vehicles (names, places, the steps that attach and finish
//   them) and the gestures peculiar to it. Each test makes its own `LevelN f;` and starts with
//   `ASSERT_TRUE(f.loaded)`.
// - A test reaches the moment it is about with the simulated child's play, written once in
//   game/autoplay/LevelNPlay.cpp: `ASSERT_TRUE(f.playUntil("AddDrag3"))`. The child stops there
//   and the test moves by itself from then on. Hand-written moves are for what the test is about
//   (a release just outside a target, a hold let go early), not for getting somewhere.
// - Gestures take world coordinates or object names and go through the camera like a finger:
//   press()/release() take effect in the frame they run; tap() and dragTo() are script gestures
//   and return once the script player is idle.
// - Time runs with frames(), runFor(), runUntil(step or condition, limit); playUntil() and
//   runUntil() fail the test with what they waited for and the steps called meanwhile.
// - The trace is read with read() (tests/support/TraceReader.h) and the shortcuts here: the
//   controller's steps, how often one was called and when, effects since a mark
//   (`auto m = f.read().mark(); ...; f.read().effects(m)`), what a step played (effectsOf).
// - Near-copies become a table of cases (a TEST_P over a struct, or a loop with SCOPED_TRACE).
// - Where the level sends things is checked against the scene's camera from the level's table,
//   tests/game/levels/levelN/ScreenPlaces.json (tests/game/levels/ScreenPlacesTest.cpp), and
//   where a played run actually leaves them with a GoneTable (tests/support/GoneTable.h).
// - How things move over time (each tween's length, curve, direction and size) is a MotionTable
//   read part-way through a played run (tests/support/MotionTable.h), in levelN/MotionTest.cpp.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/media/Sprite.h"
#include "tests/support/GameFixture.h"

namespace testing_support {

class LevelFixture : public GameFixture {
public:
    LevelFixture(const std::string& scene, const std::string& controller);
    bool loaded = false;
    const std::string& controller() const { return stepOwner_; }

    // The controller's steps called from `from` on, by name.
    std::vector<std::string> levelSteps(TraceMark from = 0) const { return read().stepsOf(stepOwner_, from); }
    // A bare name is the controller's step; "Object.step" names another object's.
    int timesCalled(const std::string& step, TraceMark from = 0) const { return read().timesCalled(qualified(step), from); }
    bool called(const std::string& step, TraceMark from = 0) const { return timesCalled(step, from) > 0; }
    // The game time of the step's first call; -1 when it has not been called.
    double stepTime(const std::string& step) const { return read().stepTime(qualified(step)); }
    // The sounds and particles the step's first call started and stopped, up to the next step.
    std::vector<std::string> effectsOf(const std::string& step) const { return read().effectsOf(qualified(step)); }

    // Pointer down on the object (at its position plus `grab`) or up over it; each takes effect
    // in the one frame it runs.
    void press(const std::string& object, engine::Vec3 grab = {});
    void release(const std::string& object);
    // Script gestures on the named object; they return when the script player is idle again.
    void tap(const std::string& object);
    void dragTo(const std::string& object, engine::Vec3 to, int frameCount = 10);
    void finishScript();

    // The exit to the loading screen shows as a request for index 1 that ends the run
    // (world().unbuiltSceneRequested()) instead of loading another scene.
    void withoutLoadingScreen();

    // What the scene shows.
    engine::Vec3 at(const std::string& object) { return obj(object).position(); }
    float angle(const std::string& object) { return obj(object).eulerAngles().z; }
    int order(const std::string& object) { return obj(object).get<engine::Sprite>()->order; }
    engine::Color tint(const std::string& object) { return obj(object).get<engine::Sprite>()->tint; }
    float alpha(const std::string& object) { return tint(object).a; }
    bool enabled(const std::string& button);
    bool sound(const std::string& object);
    bool emitting(const std::string& object);
    bool hasComponent(const std::string& object, const std::string& type);
    template <class C>
    C* component(const std::string& object) {
        return obj(object).getComponent<C>();
    }
};

}  // namespace testing_support

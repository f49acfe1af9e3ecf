#pragma once
// A world with the tween engine in its frame loop, assembled the way the game assembles it, and a
// small component that receives named steps.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/StepTable.h"
#include "engine/core/World.h"
#include "engine/tween/TweenEngine.h"

namespace tweentest {

inline engine::TweenEngine& addTweenEngine(engine::World& world) {
    auto& t = world.own(std::make_unique<engine::TweenEngine>(world));
    world.setStage(engine::Stage::Tweens, &t);
    return t;
}

constexpr float kDt = 1.f / 60.f;

// Records each step it receives ("object.step") in a journal that outlives it, then runs the
// action set for that step, if any.
class StepProbe : public engine::Component {
public:
    static constexpr const char* kTypeName = "StepProbe";
    explicit StepProbe(std::vector<std::string>* journal) : journal_(journal) {}

    std::map<std::string, std::function<void()>> actions;

    void Done() { received("Done"); }
    void Next() { received("Next"); }
    const engine::StepTable* steps() const override {
        static const auto table = engine::makeSteps<StepProbe>({{"Done", &StepProbe::Done}, {"Next", &StepProbe::Next}});
        return &table;
    }

private:
    void received(const std::string& step) {
        journal_->push_back(object().name() + "." + step);
        auto it = actions.find(step);
        if (it != actions.end()) {
            auto action = it->second;  // the action may remove this component
            action();
        }
    }
    std::vector<std::string>* journal_;
};

class TweenWorld : public ::testing::Test {
protected:
    TweenWorld() { world.frame(kDt); }  // the world is running: frame 0 is behind us

    engine::World world;
    engine::TweenEngine& tweens = addTweenEngine(world);
    std::vector<std::string> journal;

    void frames(int n, float dt = kDt) {
        for (int i = 0; i < n; ++i) world.frame(dt);
    }
    // Frames run until the condition holds (the frame that made it hold included), or -1.
    int framesUntil(const std::function<bool()>& condition, int limit = 100000, float dt = kDt) {
        for (int i = 1; i <= limit; ++i) {
            world.frame(dt);
            if (condition()) return i;
        }
        return -1;
    }
    engine::GameObject& object(const std::string& name, engine::Vec3 at = {}) {
        auto& o = world.createObject(name);
        o.setPosition(at);
        return o;
    }
    StepProbe& probe(engine::GameObject& o) { return o.addComponent<StepProbe>(&journal); }
};

}  // namespace tweentest

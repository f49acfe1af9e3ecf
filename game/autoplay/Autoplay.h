#pragma once
// The simulated child: plays the whole game through pointer operations only, the same script
// operations a simulator script uses. It may look at the scene (where things are, what pulses or
// wobbles) but moves nothing itself.
//
// Each scene's play is a list of moves written in its own file (Level1Play.cpp, ...) and listed
// in playFor(); a scene without one is simply watched until it moves on.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/runtime/ScriptPlayer.h"

namespace game {

class Play {
public:
    using Condition = std::function<bool()>;
    Play& waitFor(Condition condition);
    Play& waitSeconds(double seconds);
    Play& tap(const std::string& object);
    Play& press(const std::string& object);  // down on it, and keep holding
    Play& drag(const std::string& object, engine::Vec3 to, int frames = 20, bool hold = false);
    Play& down(engine::Vec3 at);
    Play& move(engine::Vec3 to);
    Play& up(engine::Vec3 at);
    Play& then(std::function<void()> action);

private:
    friend class Autoplayer;
    struct Move {
        enum Kind { WaitFor, Wait, Op, Do } kind;
        Condition condition;
        double seconds = 0;
        engine::ScriptOp op;
        std::function<void()> action;
    };
    std::vector<Move> moves_;
    std::size_t next_ = 0;
    double waitUntil_ = -1;
};

// The play of a scene, or false when the child only watches it.
bool playFor(const std::string& scene, engine::World& world, Play& play);

class Autoplayer {
public:
    Autoplayer(engine::World& world, engine::ScriptPlayer& player) : world_(world), player_(player) {}
    // Before each frame: the child's next move, once the previous one is done.
    void beforeFrame();

private:
    engine::World& world_;
    engine::ScriptPlayer& player_;
    int seenLoads_ = 0;
    std::unique_ptr<Play> play_;
};

// Helpers for plays.
bool hasComponent(engine::World& world, const std::string& object, const std::string& type);
bool buttonEnabled(engine::World& world, const std::string& object);
engine::Vec3 positionOf(engine::World& world, const std::string& object);
// The object stands still near `at` (within 0.05): its arrival tween is over.
bool near(engine::World& world, const std::string& object, engine::Vec3 at, float within = 0.05f);

}  // namespace game

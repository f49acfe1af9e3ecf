#pragma once
// The simulated child: plays the whole game through pointer operations only, the same script
// operations a simulator script uses. It may look at the scene (where things are, what pulses or
// wobbles) but moves nothing itself.
//
// Each scene's play is a list of moves written in its own file (Level1Play.cpp, ...) and listed
// in playFor(); a scene without one is simply watched until it moves on.
//
// The child remembers from scene to scene how often it has come to each scene in this run, and
// whether it has pressed Home on the end screen. Back at the menu after that, it has finished:
// it looks at the menu for a moment and plays no more, and the run can end (finished()).
#include <cassert>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/runtime/ScriptPlayer.h"

namespace game {

// What the child remembers from one scene to the next.
struct ChildMemory {
    std::map<std::string, int> visits;  // times each scene has been entered, the current one included
    bool goingHome = false;             // Home pressed on the end screen: the child has played enough
    bool finished = false;              // back at the menu after that: nothing more to play
    int visitsTo(const std::string& scene) const {
        auto it = visits.find(scene);
        return it == visits.end() ? 0 : it->second;
    }
};

class Play {
public:
    using Condition = std::function<bool()>;
    // `mayDawdle` false: what follows is done at once even by a dawdling child (it only makes
    // sense while the condition holds, as a tap on something still arriving).
    Play& waitFor(Condition condition, bool mayDawdle = true);
    Play& waitSeconds(double seconds);
    Play& tap(const std::string& object);
    Play& press(const std::string& object);  // down on it, and keep holding
    Play& drag(const std::string& object, engine::Vec3 to, int frames = 20, bool hold = false);
    Play& down(engine::Vec3 at);
    Play& move(engine::Vec3 to);
    Play& up(engine::Vec3 at);
    Play& then(std::function<void()> action);
    // The child's memory of this run (it outlives the play). Only the autoplayer's plays have one.
    ChildMemory& memory() {
        assert(memory_ && "a play made outside the Autoplayer has no memory");
        return *memory_;
    }

private:
    friend class Autoplayer;
    struct Move {
        enum Kind { WaitFor, Wait, Op, Do } kind;
        Condition condition;
        double seconds = 0;
        engine::ScriptOp op;
        std::function<void()> action;
        bool mayDawdle = true;
    };
    std::vector<Move> moves_;
    std::size_t next_ = 0;
    double waitUntil_ = -1;
    ChildMemory* memory_ = nullptr;
};

// The play of a scene, or false when the child only watches it.
bool playFor(const std::string& scene, engine::World& world, Play& play);

class Autoplayer {
public:
    Autoplayer(engine::World& world, engine::ScriptPlayer& player) : world_(world), player_(player) {}
    // Before each frame: the child's next move, once the previous one is done.
    void beforeFrame();
    // The child has come home from the end screen and is done playing.
    bool finished() const { return memory_.finished; }
    const ChildMemory& memory() const { return memory_; }
    // A dawdling child, for tests: each time what it waits for has come, it stands idle this many
    // seconds more before it goes on. Each pointer operation it hands on is shown to `watch`.
    void dawdle(double seconds) { dawdle_ = seconds; }
    void watch(std::function<void(const engine::ScriptOp&)> watcher) { watcher_ = std::move(watcher); }

private:
    engine::World& world_;
    engine::ScriptPlayer& player_;
    int seenLoads_ = 0;
    std::unique_ptr<Play> play_;
    ChildMemory memory_;
    double dawdle_ = 0;
    std::function<void(const engine::ScriptOp&)> watcher_;
};

// Helpers for plays.
bool hasComponent(engine::World& world, const std::string& object, const std::string& type);
bool buttonEnabled(engine::World& world, const std::string& object);
engine::Vec3 positionOf(engine::World& world, const std::string& object);
// The object stands still near `at` (within 0.05): its arrival tween is over.
bool near(engine::World& world, const std::string& object, engine::Vec3 at, float within = 0.05f);
// Whether the grown-ups' gate is switched on (it is unless the setting says 0).
bool parentalGateOn(engine::World& world);
// The child presses a button that leads out of the game (`wayOut`: Rate), meets the grown-ups'
// gate, taps a wrong answer (all zeros, never a sum the gate asks for) and cancels, so that it
// never opens anything. About 50 frames; the gate must be switched on.
void failTheGate(engine::World& world, Play& play, const std::string& wayOut);

}  // namespace game

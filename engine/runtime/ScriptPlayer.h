#pragma once
// Plays script operations (see engine/scenefile/Script.h) as the input events of each frame, and
// writes the dumps they ask for. The simulator feeds it a script; the autoplayer feeds it the
// moves of a simulated child.
#include <deque>
#include <optional>
#include <vector>

#include "engine/scenefile/Script.h"

namespace engine {

class World;
class Input;

class ScriptPlayer {
public:
    ScriptPlayer(World& world, Input& input) : world_(world), input_(input) {}
    void add(ScriptOp op) { pending_.push_back(std::move(op)); }
    void addAll(const std::vector<ScriptOp>& ops);
    // Before the frame that will run at game time `frameTime`: queue its input events.
    void beforeFrame(double frameTime);
    // After the frame: the dumps it asked for.
    void afterFrame();
    // No operation waiting and no gesture in progress.
    bool idle() const { return pending_.empty() && !gesture_; }
    bool gestureActive() const { return gesture_.has_value(); }

private:
    struct Gesture {
        ScriptOp op;
        Vec3 from;
        int frame = 0;
    };
    void pointer(int kind, Vec3 world);
    void begin(const ScriptOp& op);
    void stepGesture();

    World& world_;
    Input& input_;
    std::deque<ScriptOp> pending_;
    std::optional<Gesture> gesture_;
    std::vector<ScriptOp> dumps_;
};

}  // namespace engine

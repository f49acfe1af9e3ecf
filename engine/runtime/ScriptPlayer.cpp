/*
 * Feeds queued operations to the input in queue order once their time has come, and traces the
 * requested objects after the frame. begin() acts at once; a tap or drag also leaves a gesture,
 * which stepGesture() advances one step per beforeFrame() call while the queue waits. afterFrame()
 * must follow the frame, so that dumps show its outcome.
 */
#include "engine/runtime/ScriptPlayer.h"

#include "engine/ads/AdOverlay.h"
#include "engine/core/Printable.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/media/Camera.h"
#include "engine/runtime/ObjectDump.h"

namespace engine {

namespace {
// Slack for rounding in summed frame times: an operation at 0.1 still runs on a frame at
// 0.0999999999.
constexpr double kEpsilon = 1e-9;
}

void ScriptPlayer::addAll(const std::vector<ScriptOp>& ops) {
    for (auto& op : ops) add(op);
}

void ScriptPlayer::pointer(int kind, Vec3 w) {
    Vec3 s = mainCamera(world_).worldToScreen({w.x, w.y, 0});
    s.z = 0;
    if (kind == ScriptOp::Down) input_.pointerDown(s.x, s.y);
    else if (kind == ScriptOp::Move) input_.pointerMove(s.x, s.y);
    else input_.pointerUp(s.x, s.y);
}

void ScriptPlayer::beforeFrame(double frameTime) {
    // A gesture in progress owns the pointer; later operations wait for it to finish.
    if (gesture_) {
        stepGesture();
        // The frame that ends a gesture starts nothing new; waiting operations begin on the next
        // one at the earliest.
        return;
    }
    // Only the front is tested: an operation queued behind one with a later time waits for it.
    while (!pending_.empty() && pending_.front().t <= frameTime + kEpsilon) {
        ScriptOp op = pending_.front();
        pending_.pop_front();
        begin(op);
        if (gesture_) return;
    }
}

void ScriptPlayer::begin(const ScriptOp& op) {
    switch (op.kind) {
        case ScriptOp::Down:
        case ScriptOp::Move:
        case ScriptOp::Up: pointer(op.kind, op.point); break;
        case ScriptOp::Back: input_.backKey(); break;
        case ScriptOp::CloseAd:
            if (closeFullScreenAd(world_)) input_.adClosed();
            break;
        case ScriptOp::Dump: dumps_.push_back(op); break;
        case ScriptOp::Press:
        case ScriptOp::Tap:
        case ScriptOp::Drag: {
            GameObject* o = world_.find(op.object);
            if (!o) {
                world_.fault("script line " + std::to_string(op.line) + ": no object " + quote(op.object));
                return;
            }
            const Vec3 at = o->position();
            pointer(ScriptOp::Down, at);
            // A press leaves no gesture, so the pointer stays down until a later operation lifts
            // it.
            if (op.kind != ScriptOp::Press) gesture_ = Gesture{op, at, 0};
            break;
        }
    }
}

void ScriptPlayer::stepGesture() {
    Gesture& g = *gesture_;
    ++g.frame;
    if (g.op.kind == ScriptOp::Tap) {
        pointer(ScriptOp::Up, g.from);
        gesture_.reset();
        return;
    }
    // With 4 frames, steps 1 to 4 move to 1/4, 2/4, 3/4 and the end, and step 5 lifts there.
    // Anything below 1 counts as 1, which also keeps the division valid.
    const int n = g.op.frames < 1 ? 1 : g.op.frames;
    if (g.frame <= n) {
        pointer(ScriptOp::Move, lerp(g.from, g.op.point, static_cast<float>(g.frame) / static_cast<float>(n)));
        return;
    }
    if (!g.op.hold) pointer(ScriptOp::Up, g.op.point);
    gesture_.reset();
}

void ScriptPlayer::afterFrame() {
    for (auto& d : dumps_) {
        std::vector<GameObject*> which;
        if (d.dump.size() == 1 && d.dump[0] == "*") {
            which = world_.objects();
        } else {
            for (auto& n : d.dump) {
                if (GameObject* o = world_.find(n)) which.push_back(o);
                else world_.trace("dump", {{"name", n}, {"missing", true}});
            }
        }
        for (GameObject* o : which) world_.trace("dump", dumpObject(*o));
    }
    dumps_.clear();
}

}  // namespace engine

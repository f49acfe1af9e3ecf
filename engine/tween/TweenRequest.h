#pragma once
// One tween on a scene object, as the game asks for it: kind, per-axis targets (axes not given
// keep their value), a path name, duration or speed (duration = distance / speed), delay, curve,
// loop mode, local or world coordinates, and a named step called on completion.
//
//   tween(part, TweenRequest::moveTo(3.12f, -0.59f).time(1).ease(EaseCurve::OutElastic)
//                   .then(controller, "AddDrag1"));
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/ObjectRef.h"
#include "engine/tween/EaseCurve.h"

namespace engine {

enum class TweenKind { Move, MovePath, Rotate, Scale, PunchPosition };

// None: run once. Loop: restart from the start values each time the target is reached.
// PingPong: go back and forth without end.
enum class LoopMode : unsigned char { None, Loop, PingPong };

struct TweenRequest {
    TweenKind kind = TweenKind::Move;
    std::optional<float> x, y, z;  // targets; for PunchPosition the amount of the shake per axis
    std::string path;              // MovePath: the name of the object that carries the path
    float duration = 1;            // seconds, used when speedValue is 0
    float speedValue = 0;          // units, degrees or scale units per second
    float delaySeconds = 0;
    EaseCurve curve = EaseCurve::Linear;
    LoopMode loopMode = LoopMode::None;
    bool local = false;
    std::string step;                      // completion step; empty calls nothing
    ObjectRef stepTarget;                  // receiver of the step; empty: the tweened object

    bool operator==(const TweenRequest&) const = default;

    static TweenRequest moveTo(std::optional<float> x, std::optional<float> y, std::optional<float> z = {}) {
        TweenRequest r;
        r.kind = TweenKind::Move;
        r.x = x; r.y = y; r.z = z;
        return r;
    }
    static TweenRequest moveTo(Vec3 p) { return moveTo(p.x, p.y, p.z); }
    static TweenRequest moveAlong(std::string pathName) {
        TweenRequest r;
        r.kind = TweenKind::MovePath;
        r.path = std::move(pathName);
        return r;
    }
    static TweenRequest rotateTo(std::optional<float> x, std::optional<float> y, std::optional<float> z) {
        TweenRequest r = moveTo(x, y, z);
        r.kind = TweenKind::Rotate;
        return r;
    }
    static TweenRequest rotateZ(float z) { return rotateTo({}, {}, z); }
    static TweenRequest scaleTo(std::optional<float> x, std::optional<float> y, std::optional<float> z = {}) {
        TweenRequest r = moveTo(x, y, z);
        r.kind = TweenKind::Scale;
        return r;
    }
    static TweenRequest punchPosition(Vec3 amount) {
        TweenRequest r = moveTo(amount.x, amount.y, amount.z);
        r.kind = TweenKind::PunchPosition;
        return r;
    }

    TweenRequest& time(float seconds) { duration = seconds; speedValue = 0; return *this; }
    TweenRequest& speed(float perSecond) { speedValue = perSecond; return *this; }
    TweenRequest& delay(float seconds) { delaySeconds = seconds; return *this; }
    TweenRequest& ease(EaseCurve c) { curve = c; return *this; }
    TweenRequest& loop(LoopMode m) { loopMode = m; return *this; }
    TweenRequest& inLocal(bool on = true) { local = on; return *this; }
    TweenRequest& then(GameObject& receiver, std::string stepName) {
        stepTarget = receiver.ref();
        step = std::move(stepName);
        return *this;
    }
};

}  // namespace engine

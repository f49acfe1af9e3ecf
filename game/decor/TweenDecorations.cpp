/*
 * Hands all motion to the tween engine from start(), leaving nothing to do per frame.
 */
#include "game/decor/TweenDecorations.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TweenEngine.h"

namespace game {

using engine::EaseCurve;
using engine::LoopMode;
using engine::TweenRequest;

void ArrowEffect::start() {
    engine::tween(object(), TweenRequest::scaleTo(0.98f, {}, {}).speed(0.1f).ease(EaseCurve::Linear).loop(LoopMode::PingPong));
}

void LoopRotate::start() {
    // From a start angle of 0 a lap takes 1080 / 45 = 24 s and makes three whole turns, so the
    // restart doesn't show.
    engine::tween(object(), TweenRequest::rotateZ(-1080).speed(45).ease(EaseCurve::Linear).loop(LoopMode::Loop));
}

void Rotation::start() {
    auto e = object().eulerAngles();
    e.z += 5;
    object().setEulerAngles(e);
    engine::tween(object(), TweenRequest::rotateZ(-15000).speed(20).ease(EaseCurve::Linear));
}

}  // namespace game

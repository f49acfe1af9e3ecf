/*
 * Gives each cue one ping-pong tween. The arrow moves aim at absolute points worked out from the
 * position at start, so place the object before its effect starts.
 */
#include "game/kit/Effects.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TweenEngine.h"

namespace game {

using engine::EaseCurve;
using engine::LoopMode;
using engine::TweenRequest;

void DownArrowEffect::start() {
    const auto p = object().position();
    // The target z is 0, so the arrow bobs level only if it already lies there, as downArrow()
    // leaves it.
    engine::tween(object(), TweenRequest::moveTo(p.x, p.y - 0.2f, 0.f).time(0.5f).ease(EaseCurve::OutSine).loop(LoopMode::PingPong));
}

void LeftArrowEffect::start() {
    const auto p = object().position();
    engine::tween(object(), TweenRequest::moveTo(p.x + 0.2f, p.y, 0.f).time(0.5f).ease(EaseCurve::OutSine).loop(LoopMode::PingPong));
}

void ScaleBtnEffect::start() {
    engine::tween(object(), TweenRequest::scaleTo(1.1f, 1.1f).time(0.5f).ease(EaseCurve::OutElastic).loop(LoopMode::PingPong));
}

void ButtonEffect::start() {
    auto e = object().eulerAngles();
    e.z += 5;
    object().setEulerAngles(e);
    engine::tween(object(), TweenRequest::rotateZ(-5).speed(45).ease(EaseCurve::Linear).loop(LoopMode::PingPong));
}

}  // namespace game

/*
 * Turns an object with the pointer by keeping one offset, baseAngle, which pointerDown sets and
 * each pointerDrag subtracts.
 */
#include "game/decor/RotateAxix.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/media/Camera.h"

namespace game {

namespace {
constexpr float kDegrees = 57.29578f;  // per radian
}

float RotateAxix::pointerAngle() {
    const engine::Vec3 pointer = engine::Input::of(world()).pointerScreen();
    const engine::Vec3 knob = engine::mainCamera(world()).worldToScreen(object().position());
    return std::atan2(pointer.y - knob.y, pointer.x - knob.x) * kDegrees;
}

void RotateAxix::pointerDown() {
    world().log().info("123");
    const engine::Vec3 right = object().worldRotation() * engine::Vec3{1, 0, 0};
    // With the pointer at 90 degrees and the knob at 30, the offset is 60; dragging to 120 then
    // turns the knob to 60, without a jump at the press.
    baseAngle = pointerAngle() - std::atan2(right.y, right.x) * kDegrees;
}

void RotateAxix::pointerDrag() { object().setEulerAngles({0, 0, pointerAngle() - baseAngle}); }

}  // namespace game

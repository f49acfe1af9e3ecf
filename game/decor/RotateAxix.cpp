/*
 * Turns an object by angle differences: pointerDown stores the gap between pointer angle and
 * object angle, and pointerDrag subtracts it from the new pointer angle, so a press has to come
 * before a drag.
 */
#include "game/decor/RotateAxix.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/media/Camera.h"

namespace game {

// Seen on the screen, as the child sees the knob and the finger.
float RotateAxix::pointerAngle() {
    const engine::Vec3 pointer = engine::Input::of(world()).pointerScreen();
    const engine::Vec3 knob = engine::mainCamera(world()).worldToScreen(object().position());
    return std::atan2(pointer.y - knob.y, pointer.x - knob.x) * engine::kRadToDeg;
}

void RotateAxix::pointerDown() {
    world().log().info("123");
    const engine::Vec3 right = object().worldRotation() * engine::Vec3{1, 0, 0};
    // With the pointer at 90 degrees and the knob at 30, this is 60; dragging to 100 then sets 40.
    baseAngle = pointerAngle() - std::atan2(right.y, right.x) * engine::kRadToDeg;
}

void RotateAxix::pointerDrag() { object().setEulerAngles({0, 0, pointerAngle() - baseAngle}); }

}  // namespace game

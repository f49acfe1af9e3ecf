#pragma once
// A knob the child turns about its z axis. At pointer-down it notes the angle between the finger
// (seen from the knob's place on the screen) and its own right axis; on every drag update it
// turns so that this angle stays as it was. Writes "123" to the log at pointer-down. Its object
// needs a touch volume or a mesh collider to be pressed.
#include "engine/core/Component.h"

namespace game {

class RotateAxix : public engine::Component {
public:
    static constexpr const char* kTypeName = "RotateAxix";
    float baseAngle = 0;  // degrees
    void pointerDown() override;
    void pointerDrag() override;

private:
    // The angle in degrees of the pointer seen from the knob, on the screen.
    float pointerAngle();
};

}  // namespace game

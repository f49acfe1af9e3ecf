#pragma once
// The mower of each mowing pass, on top of the common drag pattern. It never follows the pointer
// (Scene4 drives it while the drive button is held) and does nothing on pointer-down; only the
// live mower, "mover" followed by the pass number, is put back in order on release: its body
// kinematic again, its tweens resumed, its own draw order and the hint arrow hidden.
#include "game/kit/DragTool.h"

namespace engine {
class RigidBody;
}

namespace game {

class Lawn_Mover : public DragTool<EventNotifications> {
public:
    static constexpr const char* kTypeName = "Lawn_Mover";

    float value1 = 0;
    engine::RigidBody* r = nullptr;
    float Temp = 0;

    void start() override;

protected:
    bool acceptsPickUp() const override { return false; }
    bool acceptsTarget() const override;
    bool follows() const override { return false; }
    void release() override;
};

}  // namespace game

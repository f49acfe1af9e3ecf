#pragma once
// The drag of the five trolley parts. A part tagged "hamer" is picked up with the hint arrow over
// the trolley, a click, a high draw order and its pulse paused. A part named "P1" to "P5" lands
// at the first drag update that finds it strictly inside the trolley's rectangle: it becomes a
// child of "trolly" with its own sound and burst and is handed to Scene1 to spin into place.
// Released anywhere else it jumps back to where it lay and pulses again.
#include "game/kit/DragTool.h"

namespace game {

class Scene1Drag : public DragTool<SlotNotifications> {
public:
    static constexpr const char* kTypeName = "Scene1Drag";

protected:
    bool acceptsPickUp() const override;
    bool acceptsTarget() const override;
    void pickUpExtras() override;
    void targetTest() override;
    void release() override;

private:
    void land();
};

}  // namespace game

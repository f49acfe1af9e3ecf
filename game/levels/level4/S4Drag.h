#pragma once
// The drag of the four plants, on top of the common drag pattern. A plant ("Plant1" to "Plant4")
// is picked up with the hint arrow over its bed, a click, a high draw order and its pulse paused.
// At the first drag update that finds it strictly inside its bed's rectangle it is planted: it
// loses this tool and its touch volume, stops pulsing, settles on its bed with its own sound and
// burst and the "task" chime, and Scene4 brings the next plant (or Next after the fourth).
// Released anywhere else it goes back to where it waited and pulses again.
#include "game/kit/DragTool.h"

namespace game {

class S4Drag : public DragTool<SlotNotifications> {
public:
    static constexpr const char* kTypeName = "S4Drag";

protected:
    bool acceptsPickUp() const override;
    void pickUpExtras() override;
    void targetTest() override;
    void release() override;  // back to where it waited, pulsing again
};

}  // namespace game

#pragma once
// The drag of the basket of vegetables. Picked up, the basket with its front layer and its nine
// vegetables is drawn above the scene and "Arrow" points at the truck. The first drag update that
// finds it strictly inside the truck's rectangle loads it: the tool and the touch volume go, the
// basket rides on the truck from then on, drawn into the truck's bed behind the door, with a
// burst and a cheer, and SceneFinal is told (LidUp). Let go anywhere else, the basket jumps back
// to where it lay and "Arrow1" points at it again; its front layer and vegetables stay drawn on
// top, and its own tweens are neither paused nor resumed.
#include "game/kit/DragTool.h"

namespace game {

class SceneFinalBasket : public DragTool<SlotNotifications> {
public:
    static constexpr const char* kTypeName = "SceneFinalBasket";

    // Flags of the basket's record that no operation reads.
    bool d1 = false;
    bool at = false;

protected:
    bool acceptsPickUp() const override { return nameIs("basket"); }
    void pickUpExtras() override;
    void targetTest() override;
    void release() override;

private:
    void load();
};

}  // namespace game

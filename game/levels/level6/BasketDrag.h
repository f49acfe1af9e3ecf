#pragma once
// The produce tool: each vegetable "F1" to "F10" (tag "Veggies") is picked up with the hint
// arrow over the bucket, a click, draw order 60 and its pulse paused. The first drag update that
// finds it strictly inside the bucket's rectangle takes it, whether or not the finger is lifted:
// it stays in the bucket as an invisible child (which is how Scene6 counts the harvest) while its
// picture there is shown, with its own sound and burst. Let go anywhere else, it jumps back to
// its plant and pulses again.
//
// The same tool can plant the pot "Plant1" in level 4's bed and call Scene4's Plant2Come; no
// level gives it that job (level 4 plants with its own tool), but the tool answers for it.
#include "game/kit/DragTool.h"

namespace game {

class BasketDrag : public DragTool<SlotNotifications> {
public:
    static constexpr const char* kTypeName = "BasketDrag";

    bool d1 = false;  // not used
    bool at = false;  // not used

protected:
    bool acceptsPickUp() const override;
    bool acceptsTarget() const override;
    void pickUpExtras() override;
    void targetTest() override;
    void release() override;

private:
    void takeIntoBucket();
    void plant();
};

}  // namespace game

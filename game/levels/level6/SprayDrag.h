#pragma once
// The spray bottle in the child's hand. It has no target: while the bottle named "spray" is held
// it sprays (particles and sound), "Arrow1" above its resting place is hidden and every pest
// still on the plants shows its arrow, on the pick-up and again on every drag update, so the
// arrows follow the pests as the spray zone (SprayCollider) shrinks them. Let go, it jumps back
// to where it rested, stops spraying, hides the pest arrows and shows "Arrow1" again. It follows
// the finger at z 0, keeps its draw order and its tweens, and plays no click.
//
// The spray zone takes this tool away when the tenth pest is sprayed, even in mid-drag.
#include "game/kit/DragTool.h"

namespace game {

class SprayDrag : public DragTool<EventNotifications> {
public:
    static constexpr const char* kTypeName = "SprayDrag";

    // The game's names for the resting place and draw order the pattern records.
    engine::Vec3& pos = position;
    int& sortOrder = sortingOrder;
    float value1 = 0;  // 0.1 once the tool has started; nothing reads it

    void start() override;

protected:
    bool acceptsPickUp() const override { return nameIs("spray"); }
    // The release puts any object it carries back; only the bottle stops spraying.
    bool acceptsTarget() const override { return true; }
    float fixedZ() const override { return 0; }
    void pickUpExtras() override;
    void targetTest() override;
    void release() override;
};

}  // namespace game

#pragma once
// Level 6, the vegetable patch, in two phases.
// Spraying: a second after the start the spray bottle drops in beside the patch and "Arrow1"
// points at it. The child holds it to spray (SprayDrag); the spray zone (SprayCollider) shrinks
// every pest it touches, and the tenth takes the bottle out of the child's hand: SprayOut sends
// it away with a cheer.
// Picking: the bucket pops up, the ten vegetables pulse and can be dragged into it (BasketDrag).
// The controller watches the bucket every frame: when it holds all ten (21 children) it slides
// aside, once, and Next comes in, which leads through the loading screen to the final level.
#include "engine/core/Component.h"
#include "engine/core/StepTable.h"

namespace engine {
class GameObject;
}

namespace game {

#define SCENE6_STEPS(X) \
    X(SprayCome) X(AddDrag1) X(SprayOut) X(BucketCome) X(AddDrag2) X(NextCome) X(clickNext)

class Scene6 : public engine::Component {
public:
    static constexpr const char* kTypeName = "Scene6";

    int counter2 = 0;    // not used
    bool check = false;  // the full bucket has been seen and sent aside

    void start() override;
    void update() override;

    LP_STEPS(SCENE6_STEPS)
    // Spins the object twice and glides it into place in its parent; no step of the level calls it.
    void T1Move(engine::GameObject& Veggies);
};

}  // namespace game

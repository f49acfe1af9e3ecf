#pragma once
// Level 1, loading the trolley. The trolley rolls in; once it stands, the five parts beside it
// pulse and can be dragged; each part that lands is fixed onto the trolley and spins into place;
// when all five are aboard the trolley drives away (once) and the Next button springs in. Next
// leads through the loading screen to level 2.
#include "engine/core/Component.h"
#include "engine/core/StepTable.h"

namespace engine {
class GameObject;
}

namespace game {

#define SCENE1_STEPS(X) \
    X(AddDrag1) X(clickNext)

class Scene1 : public engine::Component {
public:
    static constexpr const char* kTypeName = "Scene1";

    bool check = false;  // the departure has been started

    void start() override;
    void update() override;

    LP_STEPS(SCENE1_STEPS)
    // Called by a part's drag the moment it has landed on the trolley.
    void T1Move(engine::GameObject& part);
};

}  // namespace game

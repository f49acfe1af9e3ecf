#pragma once
// Level 4, the storm, the mowing and the planting. It opens in a storm: rain, thunder and
// lightning while the tall grass grows in; a caption slides in and out, the storm clears into a
// sunny sky and the sun rises. Then the lawn is mown in three passes: for each a mower waits at
// the left end of its row, and while the child holds the drive button it rolls right with turning
// wheels until its end-of-row detector reaches "EndCollider" (MachineCollider1 to 3), where that
// row's tall grass goes. After the third row four plants come in one after another; the child
// drags each to its bed (S4Drag), and after the fourth Next comes in, which leads to level 5.
//
// m1, m2, m3, SmoothGrass, blueBg and BtnLawn are set in the scene; every other object is found
// by name when a step needs it.
#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/StepTable.h"

namespace engine {
class GameObject;
}

namespace game {

#define SCENE4_STEPS(X)                                                                                  \
    X(TextIn) X(TextOut) X(MachineIn1) X(addDrag1) X(Calling_Lawn_Move_Down) X(Calling_Lawn_Move_Up)  \
    X(Plant1Come) X(Plant2Come) X(Plant3Come) X(Plant4Come)                                            \
    X(AddDragP1) X(AddDragP2) X(AddDragP3) X(AddDragP4) X(NextCome) X(clickNext)

class Scene4 : public engine::Component {
public:
    static constexpr const char* kTypeName = "Scene4";

    // The controller of the running level, for the first row's detector; null between levels.
    static inline Scene4* instance = nullptr;

    engine::ObjectRef m1;
    engine::ObjectRef m2;
    engine::ObjectRef m3;
    engine::ObjectRef SmoothGrass;
    engine::ObjectRef blueBg;
    engine::ObjectRef BtnLawn;
    bool pg = false;
    int counter = 0;     // the mowing pass under way, 1 to 3; 0 before and after
    bool chek = false;   // the child is driving the current mower
    engine::ObjectRef SelectedMac;

    ~Scene4() override;
    void start() override;
    void update() override;

    LP_STEPS(SCENE4_STEPS)

private:
    // One frame of the grass growing in; false once "grass1" is fully grown.
    bool growGrass();
    // One frame of the sky clearing; false once the storm sky has faded out.
    bool clearSky();
    void plantComes(int n);
    void offerPlant(int n);
};

}  // namespace game

/*
 * Declares what level 3 asks of its scene, namely the two object fields of Scene3 and the names it
 * looks up while running, and lists the buttons at which the level waits for the child.
 */
#include "game/levels/level3/Level3.h"

#include "game/levels/level3/Scene3.h"

namespace game {

void registerLevel3(engine::ComponentRegistry& registry) {
    // Scene3 finds these objects by name only when a step needs them, so a name used by a new step
    // belongs in this list too.
    registry.add<Scene3>()
        .field("DepthMask33", &Scene3::DepthMask33)
        .required()
        .field("Mud2", &Scene3::Mud2)
        .required()
        .needs({"truck", "truck2", "roller", "roller2",
                "tire1", "tire2", "tire3", "tire4", "tire5", "tire6",
                "rollerTire1", "rollerTire2", "rollerTire11", "rollerTire22",
                "btn", "btn2", "btn3", "btn4", "Next",
                "cloud", "cloud2", "mud", "mud2",
                "truckSound", "task", "task2", "task3", "task4",
                "mudP", "mudP2", "SmokeBlack", "SmokeBlack2", "Hit_03", "Hit_05", "Particle11"});
}

// Each vehicle's drive button while it may be held, then Next.
const WaitingPoints& level3WaitingPoints() {
    static const WaitingPoints points = {
        {"btn", WaitingPoint::Button},
        {"btn2", WaitingPoint::Button},
        {"btn3", WaitingPoint::Button},
        {"btn4", WaitingPoint::Button},
        {"Next", WaitingPoint::Button},
    };
    return points;
}

}  // namespace game

/*
 * Tells the scene loader which component types level 4 has, which fields the scene fills in and
 * which objects each type looks up by name. Scene4 runs the level, while the row-end detectors and
 * the plants' tool send their steps to the object named "Scene4", so that name stands in their
 * lists. The waiting points follow the order in which the level reaches them.
 */
#include "game/levels/level4/Level4.h"

#include "game/levels/level4/Lawn_Mover.h"
#include "game/levels/level4/MachineCollider.h"
#include "game/levels/level4/S4Drag.h"
#include "game/levels/level4/Scene4.h"

namespace game {

namespace {
// What the three row-end detectors touch besides their own objects.
const std::vector<std::string> kRowEndNeeds = {"mover1", "mover2", "mover3", "grass1", "grass2", "grass3", "grass4",
                                               "grass5", "grass6", "task", "task2", "task3", "task4", "Hit_05",
                                               "Particle11", "EndCollider", "Scene4"};
}  // namespace

void registerLevel4(engine::ComponentRegistry& registry) {
    // blueBg is the one field not marked required. S4Drag is declared as attached because Scene4
    // adds it to each plant at run time.
    registry.add<Scene4>()
        .field("m1", &Scene4::m1)
        .required()
        .field("m2", &Scene4::m2)
        .required()
        .field("m3", &Scene4::m3)
        .required()
        .field("SmoothGrass", &Scene4::SmoothGrass)
        .required()
        .field("blueBg", &Scene4::blueBg)
        .field("BtnLawn", &Scene4::BtnLawn)
        .required()
        .needs({"grass1", "grass2", "grass3", "grass4", "grass5", "grass6", "text", "clouds", "clouds2", "bg2",
                "bgSunny", "sun", "watr", "Fireball", "fairyDust", "rainSound", "thunderSound", "lawnsound", "task",
                "mover1", "mover2", "mover3", "Plant1", "Plant2", "Plant3", "Plant4", "Next"})
        .attaches<S4Drag>();
    registry.add<Lawn_Mover>().needs({"Arrow"});
    // What the plants' tool touches besides its own plant.
    registry.add<S4Drag>().needs({"Arrow", "click", "task", "task3", "task4", "Particle11", "Hit_03", "Hit_05", "Scene4"});
    // The detectors share one list although each clears its own row: the first hides only "grass1"
    // and "grass2".
    registry.add<MachineCollider1>().needs(kRowEndNeeds);
    registry.add<MachineCollider2>().needs(kRowEndNeeds);
    registry.add<MachineCollider3>().needs(kRowEndNeeds);
}

// The drive button while it is up, each plant while it may be picked up, then Next.
const WaitingPoints& level4WaitingPoints() {
    // The tool name has to stay equal to S4Drag::kTypeName.
    static const WaitingPoints points = {
        {"BtnLawn", WaitingPoint::Button},
        {"Plant1", WaitingPoint::Tool, "S4Drag"},
        {"Plant2", WaitingPoint::Tool, "S4Drag"},
        {"Plant3", WaitingPoint::Tool, "S4Drag"},
        {"Plant4", WaitingPoint::Tool, "S4Drag"},
        {"Next", WaitingPoint::Button},
    };
    return points;
}

}  // namespace game

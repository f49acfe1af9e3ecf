/*
 * Declares level 1's controller and its drag to the registry, each with the object names its code
 * looks up.
 */
#include "game/levels/level1/Level1.h"

#include "game/levels/level1/Scene1.h"
#include "game/levels/level1/Scene1Drag.h"

namespace game {

void registerLevel1(engine::ComponentRegistry& registry) {
    // The check field is not marked required, and start() sets it to false whatever it held
    // before.
    registry.add<Scene1>()
        .field("check", &Scene1::check)
        .needs({"trolly", "P1", "P2", "P3", "P4", "P5", "Next", "Arrow", "click", "task", "task2", "task3", "task4",
                "Particle11", "Hit_05"})
        .attaches<Scene1Drag>();
    // The drag looks up the object "Scene1" on landing, to hand the part to the controller's
    // T1Move.
    registry.add<Scene1Drag>().needs({"Arrow", "click", "task", "task2", "task3", "task4", "Particle11", "Hit_05",
                                      "trolly", "Scene1"});
}

}  // namespace game

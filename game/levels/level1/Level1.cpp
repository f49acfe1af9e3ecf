/*
 * Declares to the scene loader which components level 1 uses and which scene objects they need,
 * and tells the idle hints where the level waits for the child.
 */
#include "game/levels/level1/Level1.h"

#include "game/levels/level1/Scene1.h"
#include "game/levels/level1/Scene1Drag.h"

namespace game {

void registerLevel1(engine::ComponentRegistry& registry) {
    // Scene1 and its drag find these objects by string, so renaming one in the scene means
    // changing it here and at its lookup.
    registry.add<Scene1>()
        .field("check", &Scene1::check)
        .needs({"trolly", "P1", "P2", "P3", "P4", "P5", "Next", "Arrow", "click", "task", "task2", "task3", "task4",
                "Particle11", "Hit_05"})
        .attaches<Scene1Drag>();
    registry.add<Scene1Drag>().needs({"Arrow", "click", "task", "task2", "task3", "task4", "Particle11", "Hit_05",
                                      "trolly", "Scene1"});
}

// The parts, each while it may be picked up, then Next.
const WaitingPoints& level1WaitingPoints() {
    // The third value repeats Scene1Drag::kTypeName, the component Scene1::AddDrag1 adds once the
    // trolley has arrived.
    static const WaitingPoints points = {
        {"P1", WaitingPoint::Tool, "Scene1Drag"},
        {"P2", WaitingPoint::Tool, "Scene1Drag"},
        {"P3", WaitingPoint::Tool, "Scene1Drag"},
        {"P4", WaitingPoint::Tool, "Scene1Drag"},
        {"P5", WaitingPoint::Tool, "Scene1Drag"},
        {"Next", WaitingPoint::Button},
    };
    return points;
}

}  // namespace game

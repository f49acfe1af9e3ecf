#include "game/levels/level2/Level2.h"

#include "game/levels/level2/Scene2.h"
#include "game/levels/level2/Scene2Drag.h"

namespace game {

void registerLevel2(engine::ComponentRegistry& registry) {
    // This list does not cover all that Scene2 uses: its steps also touch "Arrow1",
    // "weldingSound", "Flare" and several cheer sounds and bursts that are named in the drag's
    // list below. Check both classes before removing a name from either.
    registry.add<Scene2>()
        .needs({"part", "welder", "shower", "Towel", "tire", "Wrench", "Oil", "lid", "btn1", "btn2", "btn3", "Next",
                "WrenchS", "pouring", "task4", "oilP", "Hit_03", "pathW"})
        .attaches<Scene2Drag>();
    // What the repair tool touches besides its own item.
    registry.add<Scene2Drag>().needs({"Arrow", "Arrow1", "click", "showerS", "scrubS", "task", "task2", "task3",
                                      "weldingSound", "watr", "Flare", "Hit_05", "Particle11", "mud", "spot",
                                      "spot2", "dust", "buble", "Scene2"});
}

// The part, each tool's button while it wobbles and the tool once it has come, the tire, the wrench, the oil can's lid and the oil, then Next.
const WaitingPoints& level2WaitingPoints() {
    static const WaitingPoints points = {
        {"part", WaitingPoint::Tool, "Scene2Drag"},
        {"btn1", WaitingPoint::Button, "ButtonEffect"},
        {"welder", WaitingPoint::Tool, "Scene2Drag"},
        {"btn2", WaitingPoint::Button, "ButtonEffect"},
        {"shower", WaitingPoint::Tool, "Scene2Drag"},
        {"btn3", WaitingPoint::Button, "ButtonEffect"},
        {"Towel", WaitingPoint::Tool, "Scene2Drag"},
        {"tire", WaitingPoint::Tool, "Scene2Drag"},
        {"Wrench", WaitingPoint::Tool, "Scene2Drag"},
        {"lid", WaitingPoint::Button},
        {"Oil", WaitingPoint::Tool, "Scene2Drag"},
        {"Next", WaitingPoint::Button},
    };
    return points;
}

}  // namespace game

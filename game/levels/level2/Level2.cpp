/*
 * Declares the repair level's controller and its drag to the registry, each with a list of the
 * scene objects it relies on.
 */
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

}  // namespace game

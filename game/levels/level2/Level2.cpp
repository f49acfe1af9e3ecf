#include "game/levels/level2/Level2.h"

#include "game/levels/level2/Scene2.h"
#include "game/levels/level2/Scene2Drag.h"

namespace game {

namespace {
// What the repair tool touches besides its own item.
const std::vector<std::string> kToolNeeds = {"Arrow", "Arrow1", "click", "showerS", "scrubS", "task", "task2", "task3",
                                             "weldingSound", "watr", "Flare", "Hit_05", "Particle11",
                                             "mud", "spot", "spot2", "dust", "buble", "Scene2"};
}  // namespace

void registerLevel2(engine::ComponentRegistry& registry) {
    // The tool is attached at run time, so the controller's scene must hold what the tool needs too.
    registry.add<Scene2>()
        .needs({"part", "welder", "shower", "Towel", "tire", "Wrench", "Oil", "lid", "btn1", "btn2", "btn3", "Next",
                "WrenchS", "pouring", "task4", "oilP", "Hit_03", "pathW"})
        .needs(kToolNeeds);
    registry.add<Scene2Drag>().needs(kToolNeeds);
}

}  // namespace game

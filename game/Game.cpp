#include "game/Game.h"

#include "game/kit/Kit.h"
#include "game/levels/level3/Level3.h"

namespace game {

void registerGameComponents(engine::ComponentRegistry& registry) {
    registerKit(registry);
    registerLevel3(registry);
}

std::vector<std::string> buildTable() {
    return {"menu", "loading", "level1", "level2", "level3", "level4", "level5", "level6", "final"};
}

void resetProcessState() {}

}  // namespace game

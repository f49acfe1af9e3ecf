/*
 * Tells the scene loader which fields and scene objects the final level's two components need, and
 * lists in order where the level waits for the child.
 */
#include "game/levels/final/LevelFinal.h"

#include <string>
#include <vector>

#include "game/levels/final/SceneFinal.h"
#include "game/levels/final/SceneFinalBasket.h"

namespace game {

namespace {
// Adds vegi1 to vegi9 to the names given.
std::vector<std::string> withVegetables(std::vector<std::string> names) {
    for (int n = 1; n <= 9; ++n) names.push_back("vegi" + std::to_string(n));
    return names;
}
}  // namespace

void registerLevelFinal(engine::ComponentRegistry& registry) {
    registry.add<SceneFinal>()
        .field("cameraObject", &SceneFinal::cameraObject)
        .required()
        .field("storeUrl", &SceneFinal::storeUrl)
        .required()
        .needs({"truck", "tire1", "tire2", "truckPart1", "truckSound", "basket", "home", "Rate", "Reply", "Arrow",
                "Arrow1", "fairyDust", "task", "task2", "yee", "ParentalGate"})
        .attaches<SceneFinalBasket>();
    registry.add<SceneFinalBasket>().needs(withVegetables(
        {"basketLayer", "Arrow", "Arrow1", "click", "Hit_05", "task3", "task", "truck", "SceneFinal"}));
}

// The truck's door while it may be opened or closed, the basket, then Replay (never Rate: that is for grown-ups).
const WaitingPoints& finalWaitingPoints() {
    // Order decides, as the first ready point is hinted. While the basket waits to be dragged,
    // SceneFinal keeps the door's button disabled, so the door is passed over and the basket is
    // shown.
    static const WaitingPoints points = {
        {"truckPart1", WaitingPoint::Button},
        {"basket", WaitingPoint::Tool, "SceneFinalBasket"},
        {"Reply", WaitingPoint::Button},
    };
    return points;
}

}  // namespace game

/*
 * Tells the scene loader which level 6 components it can build and which named objects each one
 * depends on, and lists the places where the level waits for the child. Two helpers generate the
 * long runs of object names, so the pests and their arrows follow the count and naming in Pests.h.
 * The two drag tools are declared as attached by Scene6 because it adds them to objects while the
 * level runs.
 */
#include "game/levels/level6/Level6.h"

#include <string>
#include <vector>

#include "game/levels/level6/BasketDrag.h"
#include "game/levels/level6/Pests.h"
#include "game/levels/level6/Scene6.h"
#include "game/levels/level6/SprayCollider.h"
#include "game/levels/level6/SprayDrag.h"

namespace game {

namespace {

// Both ends are included: "F" with 1 and 10 gives "F1" to "F10". A start above the end gives an
// empty list.
std::vector<std::string> numbered(const std::string& prefix, int from, int to) {
    std::vector<std::string> names;
    for (int n = from; n <= to; ++n) names.push_back(prefix + std::to_string(n));
    return names;
}

// Gives "insect1" to "insect10", then "Arrow2" to "Arrow11". "Arrow1" belongs to the bottle, so
// the registrations name it separately.
std::vector<std::string> pestsAndArrows() {
    std::vector<std::string> names = numbered("insect", 1, kPests);
    for (int n = 1; n <= kPests; ++n) names.push_back(pestArrowName(n));
    return names;
}

}  // namespace

void registerLevel6(engine::ComponentRegistry& registry) {
    registry.add<Scene6>()
        .field("counter2", &Scene6::counter2)
        .field("check", &Scene6::check)
        // The spray zone is what ends the spraying: without it the level would stand still.
        .needs({"spray", "SprayCollider", "Arrow1", "bucket", "Next", "Parti1", "task4", "task"})
        .needs(numbered("F", 1, 10))
        .attaches<SprayDrag, BasketDrag>();
    registry.add<SprayDrag>().needs({"Arrow1", "SprayParticle", "spraySound"}).needs(pestsAndArrows());
    registry.add<SprayCollider>()
        .needs({"spray", "SprayParticle", "spraySound", "Arrow1", "Scene6"})
        .needs(pestsAndArrows());
    registry.add<BasketDrag>()
        .needs({"Arrow", "Arrow12", "click", "bucket", "task", "task2", "task3", "task4", "Hit_03", "Hit_05",
                "Particle11"})
        .needs({"F11", "F22", "F33", "F44", "F55", "F66", "F77", "F88", "F99", "F100"});
}

// The spray bottle, the vegetables nearest the bucket first, then Next.
const WaitingPoints& level6WaitingPoints() {
    // Built on the first call and kept from then on, so the returned reference stays valid.
    static const WaitingPoints points = {
        {"spray", WaitingPoint::Tool, "SprayDrag"},
        {"F5", WaitingPoint::Tool, "BasketDrag"},
        {"F10", WaitingPoint::Tool, "BasketDrag"},
        {"F4", WaitingPoint::Tool, "BasketDrag"},
        {"F9", WaitingPoint::Tool, "BasketDrag"},
        {"F3", WaitingPoint::Tool, "BasketDrag"},
        {"F8", WaitingPoint::Tool, "BasketDrag"},
        {"F2", WaitingPoint::Tool, "BasketDrag"},
        {"F7", WaitingPoint::Tool, "BasketDrag"},
        {"F1", WaitingPoint::Tool, "BasketDrag"},
        {"F6", WaitingPoint::Tool, "BasketDrag"},
        {"Next", WaitingPoint::Button},
    };
    return points;
}

}  // namespace game

/*
 * Shows or hides the arrows above the pests, working out afresh on each call which pests are left.
 */
#include "game/levels/level6/Pests.h"

#include "engine/core/World.h"
#include "game/kit/SceneHelpers.h"

namespace game {

void showPestArrows(engine::World& world) {
    for (int n = 1; n <= kPests; ++n) {
        const engine::GameObject* pest = named(world, pestName(n));
        // A pest that is not in the scene counts as gone, so its arrow is hidden.
        const bool present = pest && pest->localScale().x > 0;
        setTint(world, pestArrowName(n), present ? kShown : kHidden);
    }
}

void hidePestArrows(engine::World& world) {
    for (int n = 1; n <= kPests; ++n) setTint(world, pestArrowName(n), kHidden);
}

}  // namespace game

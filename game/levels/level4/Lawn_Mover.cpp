/*
 * Looks up the mower's body once at the start and accepts only the mower of the current pass.
 */
#include "game/levels/level4/Lawn_Mover.h"

#include <string>

#include "engine/core/World.h"
#include "engine/physics/Volumes.h"
#include "engine/tween/TweenEngine.h"
#include "game/kit/SceneHelpers.h"
#include "game/shell/GameManager.h"

namespace game {

void Lawn_Mover::start() {
    DragPattern::start();
    value1 = 0.1f;
    r = object().get<engine::RigidBody>();
    Temp = 0;
}

// EndCount is read on every call, so while it is 2 only "mover2" matches.
bool Lawn_Mover::acceptsTarget() const { return nameIs(("mover" + std::to_string(GameManager::Instance().EndCount)).c_str()); }

void Lawn_Mover::release() {
    if (r) r->kinematic = true;
    engine::resumeTweens(object());
    restoreOrder();
    setTint(world(), "Arrow", kHidden);
}

}  // namespace game

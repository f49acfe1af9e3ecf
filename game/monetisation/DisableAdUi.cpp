/*
 * Restarts a single hide timer; start and onEnable may both arm it, so the pending one is
 * cancelled first.
 */
#include "game/monetisation/DisableAdUi.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace game {

void DisableAdUi::arm() {
    world().cancel(hide_);
    auto& hide = world().startSequence(*this);
    hide_ = hide.handle();
    hide.wait(kShownFor).then([this] { object().setActive(false); });
}

}  // namespace game

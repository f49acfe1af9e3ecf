#include "game/shell/BgSoundController.h"

#include "engine/core/World.h"

namespace game {

BgSoundController::~BgSoundController() {
    // The world that held it has gone (a new process in tests); a later scene must not meet a
    // dangling survivor.
    if (instance == this) instance = nullptr;
}

void BgSoundController::awake() {
    if (instance && instance != this) {
        world().destroy(object());
        return;
    }
    instance = this;
    world().keepAcrossLoads(object());
}

}  // namespace game

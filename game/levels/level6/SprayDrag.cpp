/*
 * Turns the spray effects on when the bottle is picked up and off when it is let go, refreshing
 * the pest arrows during the drag.
 */
#include "game/levels/level6/SprayDrag.h"

#include "engine/core/World.h"
#include "engine/media/AudioSource.h"
#include "engine/media/ParticleEmitter.h"
#include "engine/tween/TweenEngine.h"
#include "game/kit/SceneHelpers.h"
#include "game/levels/level6/Pests.h"

namespace game {

void SprayDrag::start() {
    DragPattern::start();
    value1 = 0.1f;
}

void SprayDrag::pickUpExtras() {
    setTint(world(), "Arrow1", kHidden);
    engine::playParticles(world(), "SprayParticle");
    engine::playSound(world(), "spraySound");
    showPestArrows(world());
}

void SprayDrag::targetTest() {
    // acceptsTarget lets any object through, so the name has to be checked here.
    if (!nameIs("spray")) return;
    setTint(world(), "Arrow1", kHidden);
    showPestArrows(world());
}

void SprayDrag::release() {
    engine::resumeTweens(object());
    restoreOrder();
    backToRest();
    // Whatever was carried has been put back by now; the rest concerns the bottle alone.
    if (!nameIs("spray")) return;
    setTint(world(), "Arrow1", kShown);
    engine::stopParticles(world(), "SprayParticle");
    engine::stopSound(world(), "spraySound");
    hidePestArrows(world());
}

}  // namespace game

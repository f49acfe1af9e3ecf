/*
 * Counts the pests that enter the spray zone, shrinks them and ends the spraying at the tenth. The
 * trigger handler keeps its progress in the shared GameManager, and disarms each pest after
 * counting it.
 */
#include "game/levels/level6/SprayCollider.h"

#include "engine/core/World.h"
#include "engine/media/AudioSource.h"
#include "engine/media/ParticleEmitter.h"
#include "engine/physics/Volumes.h"
#include "engine/tween/TweenEngine.h"
#include "game/kit/SceneHelpers.h"
#include "game/levels/level6/Pests.h"
#include "game/levels/level6/SprayDrag.h"
#include "game/shell/GameManager.h"

namespace game {

namespace {
constexpr float kShrinkSeconds = 1;
}

void SprayCollider::triggerEnter(engine::GameObject& other) {
    if (object().name() != "SprayCollider" || !other.compareTag("insect")) return;
    GameManager& state = GameManager::Instance();
    for (int n = 1; n <= kPests; ++n)
        if (other.name() == pestName(n)) state.PestNum = n;

    // A pest already at scale 0 gets no sound and no tween, but is still counted below.
    if (other.localScale().x > 0) {
        // A hit never starts the spray sound over again.
        if (!engine::soundPlaying(world(), "spraySound")) engine::playSound(world(), "spraySound");
        if (engine::GameObject* pest = named(world(), pestName(state.PestNum)))
            engine::tween(*pest, engine::TweenRequest::scaleTo(0, 0).time(kShrinkSeconds).ease(engine::EaseCurve::Linear));
    }

    // The count goes up before the comparison: 9 becomes 10, which ends the spraying and leaves 0
    // for the next round.
    if (++state.LeftCount == kPests) {
        state.LeftCount = 0;
        endSpraying();
    }

    // Counted once: the zone ignores it from now on.
    if (auto* volume = other.get<engine::BoxVolume>()) volume->enabled = false;
    other.setTag("Untagged");
}

void SprayCollider::endSpraying() {
    // Much the same clean-up as SprayDrag::release, except that "Arrow1" ends hidden and the
    // bottle is not put back, since SprayOut moves it away.
    if (engine::GameObject* spray = named(world(), "spray")) spray->removeComponent<SprayDrag>();
    engine::stopParticles(world(), "SprayParticle");
    engine::stopSound(world(), "spraySound");
    setTint(world(), "Arrow1", kHidden);
    hidePestArrows(world());
    if (engine::GameObject* scene = named(world(), "Scene6")) (void)world().sendStep(*scene, "SprayOut");
}

}  // namespace game

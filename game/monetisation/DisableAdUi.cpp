/*
 * Numbers every showing and starts a timed sequence that hides the object only if its number is
 * still the latest.
 */
#include "game/monetisation/DisableAdUi.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace game {

// When start and onEnable both arm, the later call wins.
void DisableAdUi::arm() {
    const unsigned mine = ++*showing_;
    std::weak_ptr<unsigned> showing = showing_;
    engine::World& w = world();
    const engine::ObjectRef self = object().ref();
    world().startSequence(object()).wait(kShownFor).then([&w, showing, mine, self] {
        auto current = showing.lock();
        if (!current || *current != mine) return;
        if (auto* o = w.resolve(self, "DisableAdUi")) o->setActive(false);
    });
}

}  // namespace game

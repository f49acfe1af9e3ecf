#include "game/monetisation/DisableAdUi.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace game {

void DisableAdUi::arm() {
    const unsigned mine = ++*showing_;
    std::weak_ptr<unsigned> showing = showing_;
    engine::GameObject* self = &object();
    // The sequence belongs to the object and ends with it, so `self` is alive when it fires.
    world().startSequence(object()).wait(kShownFor).then([showing, mine, self] {
        auto current = showing.lock();
        if (current && *current == mine) self->setActive(false);
    });
}

}  // namespace game

#pragma once
// The part of type P on the object with that name, for the shorthands that play or stop a part by
// its object's name (playSound, playParticles): a missing object, or one without the part, is a
// fault line naming it and `what` the part is.
#include <string>

#include "engine/core/World.h"

namespace engine {

template <class P>
P* partNamed(World& world, const std::string& name, const char* what) {
    GameObject* o = world.find(name);
    if (!o) {
        world.fault("no object \"" + name + "\" for " + what);
        return nullptr;
    }
    P* p = o->get<P>();
    if (!p) world.fault("object \"" + name + "\" has no " + what);
    return p;
}

}  // namespace engine

/*
 * Makes the world's table of looks on first request and searches it by name.
 */
#include "engine/media/ParticleLook.h"

#include "engine/core/World.h"

namespace engine {

ParticleLooks& ParticleLooks::of(World& world) {
    if (auto* l = world.service<ParticleLooks>()) return *l;
    return world.own(std::make_unique<ParticleLooks>());
}

// The pointer stays valid as looks are added: map entries never move.
const ParticleLook* ParticleLooks::find(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : &it->second;
}

}  // namespace engine

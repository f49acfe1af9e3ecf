/*
 * Keeps one table of named materials per world and hands out shared pointers into it, so a change
 * through one reaches every holder.
 */
#include "engine/media/Material.h"

#include <cmath>

#include "engine/core/World.h"

namespace engine {

Materials& Materials::of(World& world) {
    if (auto* m = world.service<Materials>()) return *m;
    return world.own(std::make_unique<Materials>());
}

std::shared_ptr<Material> Materials::find(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

std::shared_ptr<Material> Materials::add(const Material& material) {
    auto& slot = byName_[material.name];
    if (!slot) slot = std::make_shared<Material>(material);
    return slot;
}

// Floor rather than truncation makes -0.25 wrap to 0.75; NaN and infinity give 0.
float wrapUnit(float v) {
    if (!std::isfinite(v)) return 0;
    float f = v - std::floor(v);
    if (f >= 1.f) f = 0;  // a tiny negative rounds up to 1
    return f;
}

}  // namespace engine

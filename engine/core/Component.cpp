/*
 * Switches a component on or off, calling onEnable() or onDisable() only when that flips live().
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"

namespace engine {

bool Component::live() const {
    return started_ && enabled_ && !removed_ && object_ && object_->activeInHierarchy();
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled || removed_) return;
    // Read before enabled_ changes, because live() depends on it.
    const bool was = live();
    enabled_ = enabled;
    if (was && !enabled) onDisable();
    else if (!was && live()) onEnable();
}

}  // namespace engine

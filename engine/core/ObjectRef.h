#pragma once
// A handle to a scene object that is safe to keep: the object's slot in the world and the
// generation of that slot. World::resolve turns it back into the object, or into null once the
// object has been destroyed (the slot's generation has moved on by then), so a handle kept past
// its object never reaches freed memory. A default handle refers to nothing.
//
// Keep an ObjectRef wherever a reference outlives the callback that found it (a component's
// fields, a button's target, a tween's receiver); a GameObject* or & only within one callback.
#include <cstdint>

namespace engine {

struct ObjectRef {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0: no object

    // Refers to no object at all (never set), as opposed to one that was destroyed.
    bool empty() const { return generation == 0; }
    bool operator==(const ObjectRef&) const = default;
};

}  // namespace engine

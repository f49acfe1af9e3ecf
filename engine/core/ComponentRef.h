#pragma once
// A handle to a component that is safe to keep: its object's handle and the serial the world gave
// the component when it was attached. World::resolve turns it back into the component while it is
// attached, and into null once it has been removed or its object destroyed; it never reaches
// freed memory, and a component attached later at the same address is not taken for it.
//
// Keep one in a closure that something other than the component holds (another component's
// event, the grown-ups' gate; World.h's whileAttached): the closure then runs only while its
// owner does.
#include <cstdint>

#include "engine/core/ObjectRef.h"

namespace engine {

struct ComponentRef {
    ObjectRef object;
    std::uint32_t serial = 0;  // 0: no component

    bool empty() const { return serial == 0; }
    bool operator==(const ComponentRef&) const = default;
};

}  // namespace engine

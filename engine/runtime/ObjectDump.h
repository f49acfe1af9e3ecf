#pragma once
// The dump of an object that a script asks for: name, active, tag, parent, pos, local, rot, scale,
// tint, order, children, components, volume, button (and for a UI image its fill and the size of
// a picture it was given at run time), as the simulator's trace writes it.
#include "engine/core/Trace.h"

namespace engine {

class GameObject;

TraceFields dumpObject(const GameObject& object);

}  // namespace engine

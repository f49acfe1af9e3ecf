#pragma once
// A named path, its nodes in world units: what a tween along a path follows.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Part.h"

namespace engine {

class Path : public Part {
public:
    static constexpr PartKind kKind = PartKind::Path;
    std::vector<Vec3> nodes;
};

}  // namespace engine

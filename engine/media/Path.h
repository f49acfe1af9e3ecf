#pragma once
// Other parts: a named path (nodes in world units), a caption (text drawn at its object's place)
// and the camera (orthographic, looking along +z).
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Part.h"

namespace engine {

class Path : public Part {
public:
    static constexpr PartKind kKind = PartKind::Path;
    std::vector<Vec3> nodes;
};

class Caption : public Part {
public:
    static constexpr PartKind kKind = PartKind::Caption;
    std::string text;
    float size = 0.5f;   // letter height in world units
    Color color{1, 1, 1, 1};
    int order = 200;
};

}  // namespace engine

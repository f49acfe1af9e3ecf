#pragma once
// A caption: text drawn at its object's place, its letters `size` world units high, in draw order
// among the sprites.
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Part.h"

namespace engine {

class Caption : public Part {
public:
    static constexpr PartKind kKind = PartKind::Caption;
    std::string text;
    float size = 0.5f;   // letter height in world units
    Color color{1, 1, 1, 1};
    int order = 200;
};

}  // namespace engine

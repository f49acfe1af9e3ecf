#pragma once
// A sprite: a picture (the name of an art file under assets/art/, without extension), its size in
// world units at scale 1, a tint (RGBA; alpha 0 hides it) and a draw order (higher is drawn later,
// on top).
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Part.h"

namespace engine {

class Sprite : public Part {
public:
    static constexpr PartKind kKind = PartKind::Sprite;
    std::string art;
    Vec3 size{1, 1, 0};
    Color tint{1, 1, 1, 1};
    int order = 0;
    bool flipX = false;
};

}  // namespace engine

#pragma once
// A sprite: a picture (the name of an art file under assets/art/, without extension), its size in
// world units at scale 1, a tint (RGBA; alpha 0 hides it) and a draw order (higher is drawn later,
// on top). A sprite may name a shared material: its colour multiplies the tint and its texture
// offset shifts the picture, wrapping (see Material.h).
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Part.h"
#include "engine/media/Material.h"

namespace engine {

class Sprite : public Part {
public:
    static constexpr PartKind kKind = PartKind::Sprite;
    std::string art;
    Vec3 size{1, 1, 0};
    Color tint{1, 1, 1, 1};
    int order = 0;
    bool flipX = false;
    std::shared_ptr<Material> material;  // shared with every sprite and mesh naming it; may be null
};

}  // namespace engine

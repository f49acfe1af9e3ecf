#pragma once
// A standard UI image: a picture drawn at its object's place with a fill amount (0..1, filled from
// the left), shown while enabled. The picture is the art named `art`, or, once one is given, a
// picture made at run time (a downloaded tile), drawn in its place at the same size.
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Part.h"
#include "engine/media/Picture.h"

namespace engine {

class UiImage : public Part {
public:
    static constexpr PartKind kKind = PartKind::UiImage;
    std::string art;
    std::shared_ptr<const Picture> picture;
    Vec3 size{1, 1, 0};
    Color color{1, 1, 1, 1};
    float fill = 1;
    bool enabled = true;
    int order = 100;
};

}  // namespace engine

#pragma once
// A standard UI image: a picture drawn at its object's place with a fill amount (0..1, filled from
// the left), shown while enabled. The picture is the art named `art`, or, once one is given, a
// picture made at run time (a downloaded tile), drawn in its place at the same size. A shade that
// `dimsAdverts` lies over the banners too while it is shown (a panel that asks a grown-up
// something must not leave an advert bright beside it).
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
    bool dimsAdverts = false;
    int order = 100;
};

}  // namespace engine

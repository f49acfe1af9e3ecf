#pragma once
// Where the simulated ad networks' placeholders sit on a page of the given size (logical pixels,
// origin at the top left): banners and the medium rectangle at their anchors, sized as on a phone
// held landscape (320 x 50, full width x 50 and 300 x 250 density-independent pixels, at 1.5
// logical pixels each); a full-screen ad covers the whole page, with its close control in the
// top-right corner.
#include <vector>

#include "engine/media/Camera.h"
#include "engine/sdk/AdTypes.h"

namespace engine {

struct AdRect {
    float x = 0, y = 0, w = 0, h = 0;
    bool contains(float px, float py) const { return px >= x && px < x + w && py >= y && py < y + h; }
    bool overlaps(const AdRect& o) const { return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h; }
};

AdRect bannerRect(AdSize size, AdAnchor anchor, Screen screen = {});
// The same rectangle moved along its row (right first, then left) until it overlaps none of
// `placed`, as long as it stays on the screen; unmoved when nothing is in its way or there is no
// room. The medium rectangle keeps its anchor and the banners make way for it.
AdRect clearOf(AdRect rect, const std::vector<AdRect>& placed, Screen screen = {});
AdRect closeControlRect(Screen screen = {});

}  // namespace engine

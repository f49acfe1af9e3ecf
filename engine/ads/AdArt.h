#pragma once
// How the ad overlay's panels look, for every backend: boxes (some with round corners), discs and
// labels in output pixels. Banners are clearly labelled placeholder panels with an "AD" badge; a
// full-screen ad is a friendly card on a calm sky that says plainly what it is (a pretend advert,
// its network and unit), with a big round close button in the top-right corner that a small finger
// cannot miss. A backend paints the shapes in order (engine/backend/sdl/AdPainter.h, the browser's
// canvas).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/ads/AdOverlay.h"
#include "engine/render/Letterbox.h"

namespace engine {

struct AdColour {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
};

struct AdShape {
    enum class Kind { Box, Disc, Label } kind = Kind::Box;
    AdColour colour;
    // A box: its rectangle, its corners rounded by `radius` (at most half its shorter side). A
    // disc: its centre and `radius`. A label: x is its left edge (or its centre when `centred`), y
    // its middle, h the height of its letters; `maxWidth` the most it may take (it is narrowed to
    // fit).
    float x = 0, y = 0, w = 0, h = 0;
    float radius = 0;
    std::string text;
    bool centred = false;
    float maxWidth = 1e9f;
};

// The panels' shapes in drawing order, in output pixels of the letterboxed screen.
std::vector<AdShape> adShapes(const Letterbox& box, const AdPanels& panels);

}  // namespace engine

#pragma once
// How the ad overlay's panels look, for every backend: boxes and labels in output pixels. Banners
// are clearly labelled placeholder panels with an "AD" badge; a full-screen ad is a dark panel with
// its title, network and unit, and its close control in the top-right corner. A backend fills the
// boxes in order and writes each label (engine/backend/sdl/AdPainter.h, the browser's canvas).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/AdOverlay.h"
#include "engine/render/Letterbox.h"

namespace engine {

struct AdColour {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
};

struct AdShape {
    enum class Kind { Box, Label } kind = Kind::Box;
    AdColour colour;
    // A box: its rectangle. A label: x is its left edge (or its centre when `centred`), y its
    // middle, h the height of its letters; `maxWidth` the most it may take (it is narrowed to fit).
    float x = 0, y = 0, w = 0, h = 0;
    std::string text;
    bool centred = false;
    float maxWidth = 1e9f;
};

// The panels' shapes in drawing order, in output pixels of the letterboxed screen.
std::vector<AdShape> adShapes(const Letterbox& box, const AdPanels& panels);

}  // namespace engine

#pragma once
// Where the game's design view (the 16:9 logical screen the levels are laid out for) goes on an
// output of any shape, and what fills the rest. The whole output is the page: its logical pixels
// are the design view's at the scale it would have filling the output alone, so a 4:3 page is
// 1280 x 960 and a 19.5:9 one 1560 x 720. Things that must stay clear of the view (advert boxes,
// a notch's or a rounded corner's safe-area insets) take their parts of the page; the view is the
// largest even fit into what they leave, centred there. Output coordinates have their origin at the
// top left.
#include <string>
#include <vector>

#include "engine/media/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Letterbox.h"

namespace engine {

// Objects of this tag are the scene's backdrop (sky, grass): with the bleed below, the only art
// drawn around the view, where the rest of the scene (what waits or has left out of sight) must not
// show. Around the view each backdrop sprite repeats sideways, side by side, as far as the output
// goes, so the sky and the lawn run on at their own height and in their own tints.
inline const std::string kBackdropTag = "Backdrop";
// Objects of this tag are drawn around the view only, never in it, and repeat sideways as the
// backdrop does: the art that carries the backdrop on above and below (the sky's top colour, the
// soil under the lawn). A bleed whose parent is a backdrop sprite takes that sprite's tint, and goes
// when it is not drawn.
inline const std::string kBleedTag = "Bleed";

struct OutputRect {
    float x = 0, y = 0, w = 0, h = 0;
    bool overlaps(const OutputRect& o) const { return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h; }
};

// Output pixels at each edge that the view keeps clear of (CSS env(safe-area-inset-*)).
struct SafeInsets {
    float left = 0, top = 0, right = 0, bottom = 0;
};

struct ScreenLayout {
    float outputWidth = 1280;
    float outputHeight = 720;
    float pageScale = 1;  // output pixels per logical pixel of the page
    Letterbox view;       // the design view on the output
    // The page in its own logical pixels.
    Screen page() const { return {outputWidth / pageScale, outputHeight / pageScale}; }
    // A page rectangle (logical pixels, top-left origin) on the output.
    OutputRect toOutput(float x, float y, float w, float h) const {
        return {x * pageScale, y * pageScale, w * pageScale, h * pageScale};
    }
};

// The design screen fitted into the largest part of a rectangle (`area`) that misses every one of
// `blocked`: the first of the candidates with the greatest scale, each centred in its free part.
Letterbox fitBeside(const OutputRect& area, const std::vector<OutputRect>& blocked, Screen logical);

// The output around the view, in whole pixels as a backend clips to them: the bars above and below,
// then left and right (between those). None when the view fills the output.
std::vector<OutputRect> barsAround(const Letterbox& view, float outputWidth, float outputHeight);

// The items drawn in the view: all but the bleed's.
std::vector<DrawItem> inView(const std::vector<DrawItem>& list);
// The items drawn around the view, in drawing order: each backdrop and bleed sprite with its copies
// beside it, as many as reach the output's edges.
std::vector<DrawItem> aroundView(const std::vector<DrawItem>& list, const PixelMapping& mapping, float outputWidth);

// The layout of an output with nothing in the way but its safe-area insets.
ScreenLayout layOutScreen(float outputWidth, float outputHeight, SafeInsets safe = {}, Screen logical = {});
// The same layout with the view moved clear of `blocked` (output pixels).
ScreenLayout layOutBeside(ScreenLayout layout, const std::vector<OutputRect>& blocked, SafeInsets safe = {});

}  // namespace engine

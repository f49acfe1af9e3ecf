#pragma once
// Lines handed to the renderer are cut to a rectangle round the game screen first: SDL walks a
// line pixel by pixel, so a bolt a billion pixels long (a scene's huge particle) would take
// gigabytes. Within the rectangle a line is drawn as it is; the screen shows the same pixels.
#include "engine/render/Letterbox.h"

namespace engine {

struct ClipRect {
    float left = 0, top = 0, right = 0, bottom = 0;
    bool contains(float x, float y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

// The game screen with one screen's width and height more on every side.
ClipRect lineClipRect(const Letterbox& box);

// Cuts the segment to the rectangle; false when nothing of it is inside (or it is not finite).
bool clipSegment(const ClipRect& r, float& x0, float& y0, float& x1, float& y1);

}  // namespace engine

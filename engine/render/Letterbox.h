#pragma once
// The game's screen (1280 x 720 logical pixels, 16:9) fitted into a window of any size: scaled
// evenly and centred, with bars on the sides or at the top and bottom, so that the visible part of
// the world is the same at every window size. Window and output coordinates have their origin at
// the top left; the game's screen points have theirs at the bottom left.
#include "engine/core/Math.h"
#include "engine/media/Camera.h"

namespace engine {

struct Letterbox {
    float x = 0;       // the game screen's top-left corner in the output
    float y = 0;
    float width = 1280;
    float height = 720;
    float scale = 1;   // output units per logical pixel
    Screen logical{};
};

Letterbox fitLetterbox(float outputWidth, float outputHeight, Screen logical = {});
// The same box in units `k` times as large (output pixels to window units on a high-density
// screen: k = window size over output size).
Letterbox scaledBy(Letterbox box, float k);

// A window point (top-left origin) as a point on the game's screen (bottom-left origin).
// Points on the bars fall outside [0, width] x [0, height].
Vec3 windowToScreen(const Letterbox& box, float windowX, float windowY);
// And back: a game screen point in output coordinates.
Vec3 screenToOutput(const Letterbox& box, Vec3 screen);

// World to output pixels through the camera and the letterbox.
struct PixelMapping {
    CameraView view;
    Letterbox box;
    Vec3 toOutput(Vec3 world) const { return screenToOutput(box, view.worldToScreen(world)); }
    // Output pixels per world unit.
    float pixelsPerUnit() const { return box.scale * view.screen.height / (2.f * view.orthoSize); }
};

}  // namespace engine

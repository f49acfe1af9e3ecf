/*
 * Fits the logical screen into an output, centred and undistorted, and converts points both ways,
 * flipping y because output y grows downwards and screen y upwards.
 */
#include "engine/render/Letterbox.h"

#include <algorithm>

namespace engine {

Letterbox fitLetterbox(float outputWidth, float outputHeight, Screen logical) {
    Letterbox b;
    b.logical = logical;
    if (outputWidth <= 0 || outputHeight <= 0 || logical.width <= 0 || logical.height <= 0) return b;
    // The smaller ratio wins: 1280 by 720 in 1920 by 1200 gives min(1.5, 1.67) = 1.5, so 1920 by
    // 1080 with 60 above and below.
    b.scale = std::min(outputWidth / logical.width, outputHeight / logical.height);
    b.width = logical.width * b.scale;
    b.height = logical.height * b.scale;
    b.x = (outputWidth - b.width) * 0.5f;
    b.y = (outputHeight - b.height) * 0.5f;
    return b;
}

Letterbox scaledBy(Letterbox box, float k) {
    box.x *= k;
    box.y *= k;
    box.width *= k;
    box.height *= k;
    box.scale *= k;
    return box;
}

Vec3 windowToScreen(const Letterbox& box, float windowX, float windowY) {
    const float sx = (windowX - box.x) / box.scale;
    const float sy = box.logical.height - (windowY - box.y) / box.scale;
    return {sx, sy, 0};
}

Vec3 screenToOutput(const Letterbox& box, Vec3 screen) {
    return {box.x + screen.x * box.scale, box.y + (box.logical.height - screen.y) * box.scale, screen.z};
}

}  // namespace engine

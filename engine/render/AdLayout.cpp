/*
 * Places a banner or the full-screen ad's close control in logical screen units, with y growing
 * downwards from the top edge.
 */
#include "engine/render/AdLayout.h"

namespace engine {

namespace {
constexpr float kDp = 1.5f;
constexpr float kMargin = 6;
}  // namespace

AdRect bannerRect(AdSize size, AdAnchor anchor, Screen screen) {
    AdRect r;
    switch (size) {
        case AdSize::Banner: r.w = 320 * kDp; r.h = 50 * kDp; break;
        case AdSize::SmartBanner: r.w = screen.width; r.h = 50 * kDp; break;
        case AdSize::MediumRectangle: r.w = 300 * kDp; r.h = 250 * kDp; break;
    }
    // A smart banner is as wide as the screen and has no margin, so left, right and midX all come
    // out 0 and its left, middle and right anchors coincide.
    const float left = (size == AdSize::SmartBanner) ? 0 : kMargin;
    const float right = screen.width - r.w - left;
    const float midX = (screen.width - r.w) * 0.5f;
    const float top = (size == AdSize::SmartBanner) ? 0 : kMargin;
    const float bottom = screen.height - r.h - top;
    switch (anchor) {
        case AdAnchor::Top: r.x = midX; r.y = top; break;
        case AdAnchor::Bottom: r.x = midX; r.y = bottom; break;
        case AdAnchor::TopLeft: r.x = left; r.y = top; break;
        case AdAnchor::TopRight: r.x = right; r.y = top; break;
        case AdAnchor::BottomLeft: r.x = left; r.y = bottom; break;
        case AdAnchor::BottomRight: r.x = right; r.y = bottom; break;
        case AdAnchor::Center: r.x = midX; r.y = (screen.height - r.h) * 0.5f; break;
    }
    return r;
}

// On a screen 1280 wide the control starts at x = 1280 - 84 - 20 = 1176 and ends 20 short of the
// right edge.
AdRect closeControlRect(Screen screen) {
    const float size = 84;
    return {screen.width - size - 20, 20, size, size};
}

}  // namespace engine

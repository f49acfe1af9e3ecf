#include "engine/ads/AdLayout.h"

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

AdRect clearOf(AdRect rect, const std::vector<AdRect>& placed, Screen screen) {
    auto clear = [&](const AdRect& r) {
        for (const AdRect& p : placed)
            if (r.overlaps(p)) return false;
        return r.x >= 0 && r.x + r.w <= screen.width;
    };
    if (clear(rect)) return rect;
    // Every place beside one of the others is a candidate; the nearest clear one wins.
    AdRect best = rect;
    float bestShift = -1;
    for (const AdRect& p : placed)
        for (const float x : {p.x + p.w + kMargin, p.x - rect.w - kMargin}) {
            AdRect moved = rect;
            moved.x = x;
            const float shift = x > rect.x ? x - rect.x : rect.x - x;
            if (clear(moved) && (bestShift < 0 || shift < bestShift)) {
                best = moved;
                bestShift = shift;
            }
        }
    return best;
}

AdRect closeControlRect(Screen screen) {
    const float size = 112;
    return {screen.width - size - 18, 18, size, size};
}

}  // namespace engine

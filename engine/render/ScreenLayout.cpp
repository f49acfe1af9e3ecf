/*
 * Places the design view on the output and prepares what is drawn around it. The layout functions
 * take the safe-area insets off the output, cut blocked rectangles out of what remains and fit the
 * view into the best piece left. The bars are then derived from the finished view. The draw list
 * is split by tag: backdrop sprites go both into the view and around it, bleed sprites only around
 * it.
 */
#include "engine/render/ScreenLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {

namespace {

// The largest parts of `free` that miss `b`: beside it on each of its four sides.
void splitAround(const OutputRect& free, const OutputRect& b, std::vector<OutputRect>& out) {
    if (!free.overlaps(b)) {
        out.push_back(free);
        return;
    }
    // The pieces may overlap each other, since each takes the full height or width. A block in the
    // middle of a 1000 x 500 area, 200 x 100 at (400, 200), leaves two of 400 x 500 and two of
    // 1000 x 200. A block covering everything leaves none.
    const float right = free.x + free.w, bottom = free.y + free.h;
    if (b.x > free.x) out.push_back({free.x, free.y, b.x - free.x, free.h});
    if (b.x + b.w < right) out.push_back({b.x + b.w, free.y, right - (b.x + b.w), free.h});
    if (b.y > free.y) out.push_back({free.x, free.y, free.w, b.y - free.y});
    if (b.y + b.h < bottom) out.push_back({free.x, b.y + b.h, free.w, bottom - (b.y + b.h)});
}

Letterbox fitInto(const OutputRect& r, Screen logical) {
    Letterbox b = fitLetterbox(r.w, r.h, logical);
    // The fit is relative to the rectangle's own corner, so it has to be moved to the rectangle's
    // place on the output.
    b.x += r.x;
    b.y += r.y;
    return b;
}

OutputRect insetArea(float w, float h, SafeInsets s) {
    return {s.left, s.top, std::max(0.f, w - s.left - s.right), std::max(0.f, h - s.top - s.bottom)};
}

}  // namespace

Letterbox fitBeside(const OutputRect& area, const std::vector<OutputRect>& blocked, Screen logical) {
    std::vector<OutputRect> free{area};
    // Each block cuts every piece the earlier ones left, so whatever survives misses them all.
    for (const OutputRect& b : blocked) {
        std::vector<OutputRect> next;
        for (const OutputRect& f : free) splitAround(f, b, next);
        free = std::move(next);
    }
    if (free.empty()) return fitInto(area, logical);  // no room anywhere: the view stays where it was
    Letterbox best = fitInto(free.front(), logical);
    for (const OutputRect& f : free) {
        const Letterbox b = fitInto(f, logical);
        // Strictly greater, so on a tie the earlier piece wins, and the view does not depend on
        // anything but the order of the blocks and sides.
        if (b.scale > best.scale) best = b;
    }
    return best;
}

std::vector<OutputRect> barsAround(const Letterbox& view, float outputWidth, float outputHeight) {
    const float x0 = std::round(view.x), y0 = std::round(view.y);
    const float x1 = x0 + std::round(view.width), y1 = y0 + std::round(view.height);
    const float w = std::round(outputWidth), h = std::round(outputHeight);
    std::vector<OutputRect> bars;
    if (y0 > 0) bars.push_back({0, 0, w, y0});
    if (y1 < h) bars.push_back({0, y1, w, h - y1});
    // The side bars span only the view's height, because the bars above and below already take the
    // corners; no pixel is covered twice.
    if (x0 > 0) bars.push_back({0, y0, x0, y1 - y0});
    if (x1 < w) bars.push_back({x1, y0, w - x1, y1 - y0});
    return bars;
}

namespace {
bool tagged(const DrawItem& d, const std::string& tag) {
    return d.kind == DrawItem::Kind::Sprite && d.object && d.object->compareTag(tag);
}
}  // namespace

std::vector<DrawItem> inView(const std::vector<DrawItem>& list) {
    std::vector<DrawItem> out;
    out.reserve(list.size());
    for (const DrawItem& d : list)
        if (!tagged(d, kBleedTag)) out.push_back(d);
    return out;
}

std::vector<DrawItem> aroundView(const std::vector<DrawItem>& list, const PixelMapping& mapping, float outputWidth) {
    std::vector<DrawItem> out;
    const float ppu = mapping.pixelsPerUnit();
    for (const DrawItem& item : list) {
        if (!tagged(item, kBackdropTag) && !tagged(item, kBleedTag)) continue;
        DrawItem d = item;
        if (tagged(d, kBleedTag) && d.object->parent() && d.object->parent()->compareTag(kBackdropTag)) {
            // The bleed of a backdrop sprite fades and tints with it (a storm sky that clears).
            const auto parent = std::find_if(list.begin(), list.end(), [&](const DrawItem& p) {
                return p.object == d.object->parent() && p.kind == DrawItem::Kind::Sprite;
            });
            if (parent == list.end()) continue;
            d.tint = {d.tint.r * parent->tint.r, d.tint.g * parent->tint.g, d.tint.b * parent->tint.b,
                      d.tint.a * parent->tint.a};
        }
        out.push_back(d);
        const float step = std::fabs(d.width * d.scaleX);
        // Only a level sprite lines up with its neighbours; a turned one stays alone.
        if (d.angle != 0 || step * ppu < 1) continue;
        const float cx = mapping.toOutput(d.center).x, half = step * ppu / 2;
        // Whole copies needed to cover the gap on this side: a sprite 1280 pixels wide centred at
        // 800 on a 1600 pixel output leaves 160 each side, so one copy each. A sprite already past
        // the edge gives a negative count, held at zero.
        const int left = std::max(0, static_cast<int>(std::ceil((cx - half) / (step * ppu))));
        const int right = std::max(0, static_cast<int>(std::ceil((outputWidth - cx - half) / (step * ppu))));
        // Neighbours overlap by a pixel: their smoothed edges would leave a seam of background.
        const float stride = step - 1 / ppu;
        for (int k = -left; k <= right; ++k) {
            if (k == 0) continue;
            DrawItem copy = d;
            copy.center.x += static_cast<float>(k) * stride;
            out.push_back(copy);
        }
    }
    return out;
}

ScreenLayout layOutScreen(float outputWidth, float outputHeight, SafeInsets safe, Screen logical) {
    ScreenLayout l;
    l.outputWidth = outputWidth;
    l.outputHeight = outputHeight;
    // Taken from the whole output, without the insets, so a notch shrinks the view but not the
    // page: 1280 x 720 with 128 off the left keeps page scale 1 while the view gets 0.9.
    l.pageScale = fitLetterbox(outputWidth, outputHeight, logical).scale;
    l.view = fitInto(insetArea(outputWidth, outputHeight, safe), logical);
    return l;
}

// Only the view changes; the page scale stays. The layout does not remember its insets, so they
// must be passed again here.
ScreenLayout layOutBeside(ScreenLayout layout, const std::vector<OutputRect>& blocked, SafeInsets safe) {
    if (blocked.empty()) return layout;
    layout.view = fitBeside(insetArea(layout.outputWidth, layout.outputHeight, safe), blocked, layout.view.logical);
    return layout;
}

}  // namespace engine

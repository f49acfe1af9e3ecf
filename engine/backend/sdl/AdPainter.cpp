#include "engine/backend/sdl/AdPainter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/backend/sdl/TextLibrary.h"
#include "engine/render/Letterbox.h"

namespace engine {

namespace {
// Logical pixels (origin top left) on the letterboxed output.
SDL_FRect toOutput(const Letterbox& box, const AdRect& r) {
    return {box.x + r.x * box.scale, box.y + r.y * box.scale, r.w * box.scale, r.h * box.scale};
}

void fill(SDL_Renderer* ren, const SDL_FRect& r, Uint8 red, Uint8 green, Uint8 blue, Uint8 a = 255) {
    SDL_SetRenderDrawBlendMode(ren, a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(ren, red, green, blue, a);
    SDL_RenderFillRectF(ren, &r);
}

void frame(SDL_Renderer* ren, const SDL_FRect& r, float line, Uint8 red, Uint8 green, Uint8 blue) {
    fill(ren, {r.x, r.y, r.w, line}, red, green, blue);
    fill(ren, {r.x, r.y + r.h - line, r.w, line}, red, green, blue);
    fill(ren, {r.x, r.y, line, r.h}, red, green, blue);
    fill(ren, {r.x + r.w - line, r.y, line, r.h}, red, green, blue);
}

// Text with its left edge at x (or centred on x), its middle at y, in output pixels.
void label(SDL_Renderer* ren, TextLibrary& text, const std::string& s, float x, float y, float px, SDL_Color c,
           bool centred, float maxWidth = 1e9f) {
    const TextTexture t = text.text(s, px);
    if (!t.texture || t.height <= 0) return;
    float k = px * 1.17f / static_cast<float>(t.height);
    if (t.width * k > maxWidth) k = maxWidth / static_cast<float>(t.width);
    const float w = t.width * k, h = t.height * k;
    const SDL_FRect dst{centred ? x - w / 2 : x, y - h / 2, w, h};
    SDL_SetTextureColorMod(t.texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(t.texture, c.a);
    SDL_RenderCopyF(ren, t.texture, nullptr, &dst);
}

// A filled disc, or the quarter of one between angles a0 and a1 (radians), as a triangle fan.
void fillDisc(SDL_Renderer* ren, float cx, float cy, float r, SDL_Color c, float a0 = 0, float a1 = 6.2831853f) {
    constexpr int kSegments = 48;
    std::vector<SDL_Vertex> v;
    const SDL_FPoint none{0, 0};
    for (int i = 0; i < kSegments; ++i) {
        const float t0 = a0 + (a1 - a0) * static_cast<float>(i) / kSegments;
        const float t1 = a0 + (a1 - a0) * static_cast<float>(i + 1) / kSegments;
        v.push_back({{cx, cy}, c, none});
        v.push_back({{cx + r * std::cos(t0), cy + r * std::sin(t0)}, c, none});
        v.push_back({{cx + r * std::cos(t1), cy + r * std::sin(t1)}, c, none});
    }
    SDL_SetRenderDrawBlendMode(ren, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(ren, nullptr, v.data(), static_cast<int>(v.size()), nullptr, 0);
}

void fillRounded(SDL_Renderer* ren, const SDL_FRect& r, float radius, SDL_Color c) {
    radius = std::min(radius, std::min(r.w, r.h) / 2);
    fill(ren, {r.x + radius, r.y, r.w - 2 * radius, r.h}, c.r, c.g, c.b, c.a);
    fill(ren, {r.x, r.y + radius, radius, r.h - 2 * radius}, c.r, c.g, c.b, c.a);
    fill(ren, {r.x + r.w - radius, r.y + radius, radius, r.h - 2 * radius}, c.r, c.g, c.b, c.a);
    constexpr float kQuarter = 1.5707963f;
    fillDisc(ren, r.x + radius, r.y + radius, radius, c, 2 * kQuarter, 3 * kQuarter);
    fillDisc(ren, r.x + r.w - radius, r.y + radius, radius, c, 3 * kQuarter, 4 * kQuarter);
    fillDisc(ren, r.x + r.w - radius, r.y + r.h - radius, radius, c, 0, kQuarter);
    fillDisc(ren, r.x + radius, r.y + r.h - radius, radius, c, kQuarter, 2 * kQuarter);
}

std::string sizeText(AdSize s) {
    switch (s) {
        case AdSize::Banner: return "banner 320x50";
        case AdSize::SmartBanner: return "smart banner";
        case AdSize::MediumRectangle: return "medium rectangle 300x250";
    }
    return "banner";
}

constexpr SDL_Color kAdSky{132, 196, 236, 255};
constexpr SDL_Color kAdCream{255, 248, 225, 255};
constexpr SDL_Color kAdOrange{255, 183, 77, 255};
constexpr SDL_Color kAdDeepOrange{230, 110, 20, 255};
constexpr SDL_Color kAdBrown{93, 64, 55, 255};
constexpr SDL_Color kAdSoftBrown{141, 110, 99, 255};

std::string titleOf(const ShownAdState& ad) {
    if (ad.kind == "rewarded") return "Rewarded advert";
    if (ad.kind == "video") return "Video advert";
    return "Advert";
}
}  // namespace

void paintAdPanels(SDL_Renderer* ren, TextLibrary& text, const Letterbox& box, const AdPanels& panels) {
    const float k = box.scale;
    for (const auto& v : panels.banners) {
        const SDL_FRect o = toOutput(box, v.rect);
        fill(ren, o, 255, 248, 214);
        frame(ren, o, 3 * k, 90, 80, 40);
        const bool big = v.size == AdSize::MediumRectangle;
        const float badge = (big ? 44 : 34) * k;
        const SDL_FRect b{o.x + 8 * k, o.y + 8 * k, badge * 1.3f, badge};
        fill(ren, b, 255, 193, 7);
        label(ren, text, "AD", b.x + b.w / 2, b.y + b.h / 2, badge * 0.55f, {60, 40, 0, 255}, true);
        const float tx = b.x + b.w + 12 * k;
        const float room = o.x + o.w - tx - 8 * k;
        if (big) {
            label(ren, text, "Test ad", o.x + o.w / 2, o.y + o.h * 0.42f, 40 * k, {90, 80, 40, 255}, true, o.w - 20 * k);
            label(ren, text, sizeText(v.size), o.x + o.w / 2, o.y + o.h * 0.6f, 20 * k, {90, 80, 40, 255}, true, o.w - 20 * k);
            label(ren, text, v.unit, o.x + o.w / 2, o.y + o.h * 0.75f, 15 * k, {130, 120, 80, 255}, true, o.w - 20 * k);
        } else {
            label(ren, text, "Test ad \xC2\xB7 " + sizeText(v.size), tx, o.y + o.h * 0.38f, 22 * k, {90, 80, 40, 255},
                  false, room);
            label(ren, text, v.unit, tx, o.y + o.h * 0.72f, 14 * k, {130, 120, 80, 255}, false, room);
        }
    }
    if (const auto& ad = panels.fullScreen) {
        // A full-screen ad: a friendly card on a calm sky that says plainly what it is, and a big
        // round close button in the top-right corner that a small finger cannot miss.
        const SDL_FRect all{box.x, box.y, box.width, box.height};
        fill(ren, all, kAdSky.r, kAdSky.g, kAdSky.b);
        const SDL_FRect card{all.x + all.w * 0.14f, all.y + all.h * 0.16f, all.w * 0.72f, all.h * 0.68f};
        fillRounded(ren, {card.x - 6 * k, card.y - 6 * k, card.w + 12 * k, card.h + 12 * k}, 46 * k, kAdOrange);
        fillRounded(ren, card, 40 * k, kAdCream);
        const float cx = card.x + card.w / 2;
        const SDL_FRect badge{card.x + 28 * k, card.y + 28 * k, 92 * k, 56 * k};
        fillRounded(ren, badge, 14 * k, kAdOrange);
        label(ren, text, "AD", badge.x + badge.w / 2, badge.y + badge.h / 2, 34 * k, kAdBrown, true);
        label(ren, text, titleOf(*ad), cx, card.y + card.h * 0.36f, 78 * k, kAdBrown, true, card.w - 60 * k);
        label(ren, text, "a pretend advert from the simulated " + ad->network + " network", cx, card.y + card.h * 0.54f,
              28 * k, kAdSoftBrown, true, card.w - 60 * k);
        label(ren, text, ad->unit, cx, card.y + card.h * 0.64f, 20 * k, kAdSoftBrown, true, card.w - 60 * k);
        label(ren, text, "tap \xC3\x97 to go back to the game", cx, card.y + card.h * 0.82f, 32 * k, kAdDeepOrange, true,
              card.w - 60 * k);
        const SDL_FRect c = toOutput(box, panels.closeControl);
        const float r = std::min(c.w, c.h) / 2;
        fillDisc(ren, c.x + c.w / 2, c.y + c.h / 2, r, kAdOrange);
        fillDisc(ren, c.x + c.w / 2, c.y + c.h / 2, r - 7 * k, {255, 255, 255, 255});
        label(ren, text, "\xC3\x97", c.x + c.w / 2, c.y + c.h / 2, c.h * 0.72f, kAdBrown, true);
    }
}

}  // namespace engine

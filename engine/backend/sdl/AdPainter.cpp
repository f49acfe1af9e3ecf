#include "engine/backend/sdl/AdPainter.h"

#include <SDL.h>

#include <string>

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

std::string sizeText(AdSize s) {
    switch (s) {
        case AdSize::Banner: return "banner 320x50";
        case AdSize::SmartBanner: return "smart banner";
        case AdSize::MediumRectangle: return "medium rectangle 300x250";
    }
    return "banner";
}

std::string titleOf(const ShownAdState& ad) {
    if (ad.kind == "rewarded") return "Rewarded ad";
    if (ad.kind == "video") return "Video ad";
    return "Interstitial ad";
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
        const SDL_FRect all{box.x, box.y, box.width, box.height};
        fill(ren, all, 38, 50, 56);
        frame(ren, {all.x + 24 * k, all.y + 24 * k, all.w - 48 * k, all.h - 48 * k}, 4 * k, 255, 193, 7);
        const float cx = all.x + all.w / 2;
        label(ren, text, titleOf(*ad), cx, all.y + all.h * 0.40f, 84 * k, {255, 255, 255, 255}, true);
        label(ren, text, "simulated " + ad->network + " network \xC2\xB7 " + ad->unit, cx, all.y + all.h * 0.56f,
              28 * k, {200, 210, 215, 255}, true, all.w - 120 * k);
        label(ren, text, "press \xC3\x97 to close", cx, all.y + all.h * 0.68f, 28 * k, {255, 193, 7, 255}, true);
        const SDL_FRect c = toOutput(box, panels.closeControl);
        fill(ren, c, 255, 255, 255);
        frame(ren, c, 4 * k, 255, 193, 7);
        label(ren, text, "\xC3\x97", c.x + c.w / 2, c.y + c.h / 2, c.h * 0.8f, {38, 50, 56, 255}, true);
    }
}

}  // namespace engine

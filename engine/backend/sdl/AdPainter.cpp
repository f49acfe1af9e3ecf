/*
 * Turns the shapes that adShapes lists for the panels into SDL draw calls, in list order, so later
 * shapes lie over earlier ones. Boxes become rectangles with quarter discs at rounded corners,
 * discs become triangle fans, and labels become scaled text textures. The renderer's blend mode
 * and draw colour are left as the last fill set them.
 */
#include "engine/backend/sdl/AdPainter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/ads/AdArt.h"
#include "engine/backend/sdl/TextLibrary.h"
#include "engine/render/Letterbox.h"

namespace engine {

namespace {
SDL_Color sdlColour(const AdColour& c) { return {c.r, c.g, c.b, c.a}; }

void fill(SDL_Renderer* ren, const SDL_FRect& r, SDL_Color c) {
    SDL_SetRenderDrawBlendMode(ren, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(ren, c.r, c.g, c.b, c.a);
    SDL_RenderFillRectF(ren, &r);
}

// A filled disc, or the part of one between angles a0 and a1 (radians), as a triangle fan.
void fillDisc(SDL_Renderer* ren, float cx, float cy, float r, SDL_Color c, float a0 = 0, float a1 = 6.2831853f) {
    constexpr int kSegments = 48;
    std::vector<SDL_Vertex> v;
    const SDL_FPoint none{0, 0};
    for (int i = 0; i < kSegments; ++i) {
        // Each slice ends at the angle where the next begins, leaving no gaps. A full circle has
        // slices of 7.5 degrees.
        const float t0 = a0 + (a1 - a0) * static_cast<float>(i) / kSegments;
        const float t1 = a0 + (a1 - a0) * static_cast<float>(i + 1) / kSegments;
        v.push_back({{cx, cy}, c, none});
        v.push_back({{cx + r * std::cos(t0), cy + r * std::sin(t0)}, c, none});
        v.push_back({{cx + r * std::cos(t1), cy + r * std::sin(t1)}, c, none});
    }
    // Without a texture, SDL_RenderGeometry blends by the renderer's draw mode; the colour comes
    // from the vertices.
    SDL_SetRenderDrawBlendMode(ren, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(ren, nullptr, v.data(), static_cast<int>(v.size()), nullptr, 0);
}

void fillBox(SDL_Renderer* ren, const AdShape& s) {
    const SDL_Color c = sdlColour(s.colour);
    const SDL_FRect r{s.x, s.y, s.w, s.h};
    const float radius = s.radius;
    if (radius <= 0) {
        fill(ren, r, c);
        return;
    }
    // The three rectangles and four quarter discs meet without overlapping, so a translucent
    // colour is not blended twice. A 100 x 40 box of radius 10 gets an 80 x 40 middle and two 10 x
    // 20 sides. The radius must not exceed half the shorter side, or these sizes turn negative.
    fill(ren, {r.x + radius, r.y, r.w - 2 * radius, r.h}, c);
    fill(ren, {r.x, r.y + radius, radius, r.h - 2 * radius}, c);
    fill(ren, {r.x + r.w - radius, r.y + radius, radius, r.h - 2 * radius}, c);
    constexpr float kQuarter = 1.5707963f;
    // Screen y grows downwards, so angles run clockwise: half to three quarters of a turn is the
    // top left corner.
    fillDisc(ren, r.x + radius, r.y + radius, radius, c, 2 * kQuarter, 3 * kQuarter);
    fillDisc(ren, r.x + r.w - radius, r.y + radius, radius, c, 3 * kQuarter, 4 * kQuarter);
    fillDisc(ren, r.x + r.w - radius, r.y + r.h - radius, radius, c, 0, kQuarter);
    fillDisc(ren, r.x + radius, r.y + r.h - radius, radius, c, kQuarter, 2 * kQuarter);
}

void label(SDL_Renderer* ren, TextLibrary& text, const AdShape& s) {
    const TextTexture t = text.text(s.text, s.h);
    if (!t.texture || t.height <= 0) return;
    // Scales by height, then shrinks to fit the width. For s.h 20 and a 200 x 40 texture, k is
    // 0.585 and the label 117 wide; a maxWidth of 90 lowers k to 0.45.
    float k = s.h * 1.17f / static_cast<float>(t.height);
    if (t.width * k > s.maxWidth) k = s.maxWidth / static_cast<float>(t.width);
    const float w = t.width * k, h = t.height * k;
    const SDL_FRect dst{s.centred ? s.x - w / 2 : s.x, s.y - h / 2, w, h};
    // The texture keeps its modulation between draws, so colour and alpha are both set before
    // every copy.
    SDL_SetTextureColorMod(t.texture, s.colour.r, s.colour.g, s.colour.b);
    SDL_SetTextureAlphaMod(t.texture, s.colour.a);
    SDL_RenderCopyF(ren, t.texture, nullptr, &dst);
}
}  // namespace

void paintAdPanels(SDL_Renderer* ren, TextLibrary& text, const Letterbox& box, const AdPanels& panels) {
    for (const AdShape& s : adShapes(box, panels)) {
        switch (s.kind) {
            case AdShape::Kind::Box: fillBox(ren, s); break;
            case AdShape::Kind::Disc: fillDisc(ren, s.x, s.y, s.radius, sdlColour(s.colour)); break;
            case AdShape::Kind::Label: label(ren, text, s); break;
        }
    }
}

}  // namespace engine

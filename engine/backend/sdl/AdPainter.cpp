#include "engine/backend/sdl/AdPainter.h"

#include <SDL.h>

#include <string>

#include "engine/backend/sdl/TextLibrary.h"
#include "engine/render/AdArt.h"
#include "engine/render/Letterbox.h"

namespace engine {

namespace {
void fill(SDL_Renderer* ren, const AdShape& s) {
    const AdColour& c = s.colour;
    SDL_SetRenderDrawBlendMode(ren, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(ren, c.r, c.g, c.b, c.a);
    const SDL_FRect r{s.x, s.y, s.w, s.h};
    SDL_RenderFillRectF(ren, &r);
}

void label(SDL_Renderer* ren, TextLibrary& text, const AdShape& s) {
    const TextTexture t = text.text(s.text, s.h);
    if (!t.texture || t.height <= 0) return;
    float k = s.h * 1.17f / static_cast<float>(t.height);
    if (t.width * k > s.maxWidth) k = s.maxWidth / static_cast<float>(t.width);
    const float w = t.width * k, h = t.height * k;
    const SDL_FRect dst{s.centred ? s.x - w / 2 : s.x, s.y - h / 2, w, h};
    SDL_SetTextureColorMod(t.texture, s.colour.r, s.colour.g, s.colour.b);
    SDL_SetTextureAlphaMod(t.texture, s.colour.a);
    SDL_RenderCopyF(ren, t.texture, nullptr, &dst);
}
}  // namespace

void paintAdPanels(SDL_Renderer* ren, TextLibrary& text, const Letterbox& box, const AdPanels& panels) {
    for (const AdShape& s : adShapes(box, panels)) {
        if (s.kind == AdShape::Kind::Box) fill(ren, s);
        else label(ren, text, s);
    }
}

}  // namespace engine

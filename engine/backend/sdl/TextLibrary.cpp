/*
 * Renders each string once per pixel size with SDL_ttf and keeps the texture in cache_, stamped
 * with the frame that last asked for it. endFrame() advances the frame number and now and then
 * destroys what has gone unused. The cache owns the textures, so a caller must not destroy one or
 * keep it across endFrame().
 */
#include "engine/backend/sdl/TextLibrary.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/core/Log.h"
#include "engine/render/SizeLadder.h"

namespace engine {

namespace {
constexpr std::int64_t kKeepUnusedTextFrames = 600;  // ten seconds at 60 frames a second
}

TextLibrary::TextLibrary(SDL_Renderer* renderer, Log& log, std::string fontPath)
    : renderer_(renderer), log_(log), fontPath_(std::move(fontPath)) {}

TextLibrary::~TextLibrary() {
    for (auto& [k, e] : cache_) SDL_DestroyTexture(e.t.texture);
    if (font_) TTF_CloseFont(font_);
}

TextTexture TextLibrary::text(const std::string& text, float pixelHeight) {
    if (text.empty() || failed_) return {};
    // The size is part of the key and is held between 6 and 512, so a caller wanting another
    // height must scale by the returned one.
    const int px = std::max(6, std::min(ladderSize(pixelHeight), 512));
    auto key = std::make_pair(text, px);
    auto it = cache_.find(key);
    if (it != cache_.end()) {
        it->second.lastUsed = frame_;
        return it->second.t;
    }
    if (!font_) {
        if (!TTF_WasInit() && TTF_Init() != 0) {
            failed_ = true;
            log_.warning(std::string("text cannot be drawn: ") + TTF_GetError());
            return {};
        }
        font_ = TTF_OpenFont(fontPath_.c_str(), px);
        if (!font_) {
            failed_ = true;
            log_.warning("text cannot be drawn: no font " + fontPath_ + " (" + TTF_GetError() + ")");
            return {};
        }
    }
    // One font object serves all sizes, so it is set again before each rendering.
    TTF_SetFontSize(font_, px);
    SDL_Surface* s = TTF_RenderUTF8_Blended(font_, text.c_str(), SDL_Color{255, 255, 255, 255});
    // A failure here is not cached; the next call tries again.
    if (!s) return {};
    TextTexture t;
    t.texture = SDL_CreateTextureFromSurface(renderer_, s);
    t.width = s->w;
    t.height = s->h;
    SDL_FreeSurface(s);
    if (!t.texture) return {};
    SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t.texture, SDL_ScaleModeLinear);
    cache_.emplace(std::move(key), Entry{t, frame_});
    return t;
}

void TextLibrary::endFrame() {
    ++frame_;
    if (frame_ % 120 != 0) return;
    for (auto it = cache_.begin(); it != cache_.end();) {
        // An entry last used in frame 0 has age 600 at frame 600, which is not enough, and goes at
        // the next sweep, frame 720.
        if (frame_ - it->second.lastUsed > kKeepUnusedTextFrames) {
            SDL_DestroyTexture(it->second.t.texture);
            it = cache_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine

// The floor of `lawnpatch --screenshot FILE --at 0`: the least a program can do to write that
// picture. It opens the same hidden 1280 x 720 window on SDL's offscreen driver with the software
// renderer, draws the launch scene's first frame (the background colour, then the sky, the
// ground and the splash, each rasterised from its SVG at the size it is drawn and put where the
// game puts it) and writes the PNG with the game's own writer, so that the two files are the same.
// There is no world, no scene file, no SDK, no sound and no font. `farm-bench` times the two
// programs against each other; the game's start should be within 1.3 times this one.
//
//   screenshot-floor ASSETS_DIR OUT.png
#include <SDL.h>
#include <cairo.h>
#include <librsvg/rsvg.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/backend/sdl/PngWriter.h"

namespace {

constexpr int kWidth = 1280, kHeight = 720;
constexpr float kHalfHeight = 5;  // the launch scene's camera

struct Sprite {
    const char* art;
    float x, y, width, height;  // world units
};
// The launch scene's pictures in drawing order (assets/scenes/boot.json).
constexpr Sprite kSprites[] = {
    {"sky", 0, 0, 17.8f, 10},
    {"grass_ground", 0, -3.9f, 17.8f, 2.4f},
    {"loading_splash", 0, 0.4f, 5, 5},
};

Uint8 channel(float v) { return static_cast<Uint8>(std::lround(v * 255.f)); }

// The picture at w x h pixels, its colours straight (not premultiplied) as SDL blends them.
SDL_Texture* rasterise(SDL_Renderer* renderer, const std::string& file, int w, int h, bool& opaque) {
    GError* error = nullptr;
    RsvgHandle* svg = rsvg_handle_new_from_file(file.c_str(), &error);
    if (!svg) {
        std::fprintf(stderr, "screenshot-floor: %s: %s\n", file.c_str(), error ? error->message : "unreadable");
        if (error) g_error_free(error);
        return nullptr;
    }
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(surface);
    const RsvgRectangle viewport{0, 0, static_cast<double>(w), static_cast<double>(h)};
    rsvg_handle_render_document(svg, cr, &viewport, nullptr);
    cairo_destroy(cr);
    g_object_unref(svg);
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    opaque = true;
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < w; ++x) {
            const std::uint32_t p = row[x], a = p >> 24;
            if (a != 255) opaque = false;
            if (a == 0 || a == 255) continue;
            auto un = [a](std::uint32_t c) { return std::min<std::uint32_t>(255, (c * 255 + a / 2) / a); };
            row[x] = (a << 24) | (un((p >> 16) & 0xff) << 16) | (un((p >> 8) & 0xff) << 8) | un(p & 0xff);
        }
    }
    SDL_Texture* t = SDL_CreateTexture(renderer, opaque ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888,
                                       SDL_TEXTUREACCESS_STATIC, w, h);
    if (t) SDL_UpdateTexture(t, nullptr, data, stride);
    cairo_surface_destroy(surface);
    return t;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: screenshot-floor ASSETS_DIR OUT.png\n");
        return 2;
    }
    const std::string art = std::string(argv[1]) + "/art/";
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "screenshot-floor: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("Lawn Patch", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth, kHeight,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "screenshot-floor: %s\n", SDL_GetError());
        return 1;
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_SetRenderDrawColor(renderer, channel(0.55f), channel(0.82f), channel(0.96f), 255);
    const SDL_Rect screen{0, 0, kWidth, kHeight};
    SDL_RenderFillRect(renderer, &screen);
    const float ppu = kHeight / (2 * kHalfHeight);
    for (const Sprite& s : kSprites) {
        const float w = s.width * ppu, h = s.height * ppu;
        const int pw = static_cast<int>(std::lround(w)), ph = static_cast<int>(std::lround(h));
        bool opaque = false;
        SDL_Texture* t = rasterise(renderer, art + s.art + ".svg", pw, ph, opaque);
        if (!t) return 1;
        SDL_SetTextureBlendMode(t, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        const float cx = kWidth * 0.5f + s.x * ppu, cy = kHeight * 0.5f - s.y * ppu;
        const SDL_Rect dst{static_cast<int>(std::lround(cx - w * 0.5f)), static_cast<int>(std::lround(cy - ph * 0.5f)), pw, ph};
        SDL_RenderCopy(renderer, t, nullptr, &dst);
        SDL_DestroyTexture(t);
    }
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(kWidth) * kHeight);
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), kWidth * 4) != 0) {
        std::fprintf(stderr, "screenshot-floor: %s\n", SDL_GetError());
        return 1;
    }
    const std::string error = engine::writePng(argv[2], pixels.data(), kWidth, kHeight, kWidth);
    if (!error.empty()) {
        std::fprintf(stderr, "screenshot-floor: %s\n", error.c_str());
        return 1;
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

/*
 * Paints a particle's picture the first time it is asked for and hands back the stored texture
 * from then on. On a miss, texture() has paintShape() draw into a square cairo surface, which is
 * then turned into an SDL texture. The textures belong to this object, so it must be destroyed
 * before the SDL renderer.
 */
#include "engine/backend/sdl/ParticleArt.h"

#include <SDL.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "engine/backend/sdl/ArtLibrary.h"

namespace engine {

namespace {
// White shapes; particles tint them with their own colour.
void paintShape(cairo_t* cr, ParticleShape shape, double w, double h) {
    const double cx = w / 2, cy = h / 2, r = std::min(w, h) / 2;
    switch (shape) {
        case ParticleShape::Dot:
            cairo_arc(cr, cx, cy, r * 0.92, 0, 2 * kPiDouble);
            cairo_set_source_rgba(cr, 1, 1, 1, 1);
            cairo_fill(cr);
            break;
        case ParticleShape::Soft:
        case ParticleShape::Bolt:
        case ParticleShape::Streak: {  // streaks and bolts are drawn as lines; this is their glow
            // The gradient is built in a unit circle round the origin and stretched to w by h, so
            // the glow fades to nothing right at the picture's edge.
            cairo_save(cr);
            cairo_translate(cr, cx, cy);
            cairo_scale(cr, w / 2, h / 2);
            cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
            cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 1);
            cairo_pattern_add_color_stop_rgba(g, 0.45, 1, 1, 1, 0.8);
            cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
            cairo_set_source(cr, g);
            cairo_arc(cr, 0, 0, 1, 0, 2 * kPiDouble);
            cairo_fill(cr);
            cairo_pattern_destroy(g);
            cairo_restore(cr);
            break;
        }
        case ParticleShape::Star: {
            // Ten corners, 36 degrees apart, alternate between the outer and the inner radius:
            // corner 0 points straight up at 0.95 r, corner 1 lies at -54 degrees and 0.42 r.
            for (int i = 0; i < 10; ++i) {
                const double a = -kPiDouble / 2 + i * kPiDouble / 5;
                const double rr = (i % 2 == 0) ? r * 0.95 : r * 0.42;
                if (i == 0) cairo_move_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
                else cairo_line_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
            }
            cairo_close_path(cr);
            cairo_set_source_rgba(cr, 1, 1, 1, 1);
            cairo_fill(cr);
            break;
        }
        case ParticleShape::Ring:
            cairo_arc(cr, cx, cy, r * 0.85, 0, 2 * kPiDouble);
            cairo_set_source_rgba(cr, 1, 1, 1, 0.25);
            // Keeping the path lets the stroke follow the same circle. Half the line lies outside
            // it, so the rim ends at 0.85 r + 0.07 r = 0.92 r.
            cairo_fill_preserve(cr);
            cairo_set_source_rgba(cr, 1, 1, 1, 0.95);
            cairo_set_line_width(cr, r * 0.14);
            cairo_stroke(cr);
            cairo_arc(cr, cx - r * 0.3, cy - r * 0.3, r * 0.16, 0, 2 * kPiDouble);
            cairo_set_source_rgba(cr, 1, 1, 1, 1);
            cairo_fill(cr);
            break;
    }
}
}  // namespace

ParticleArt::~ParticleArt() {
    for (auto& [key, t] : textures_)
        if (t) SDL_DestroyTexture(t);
}

SDL_Texture* ParticleArt::texture(const ParticleSprite& sprite) {
    const int px = sprite.px, turn = sprite.turn;
    const auto key = std::make_tuple(static_cast<int>(sprite.shape), px, turn);
    auto it = textures_.find(key);
    // A null from a failed attempt is stored too, and is returned here without trying again.
    if (it != textures_.end()) return it->second;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, px, px);
    cairo_t* cr = cairo_create(s);
    // Turns about the picture's middle; without the two shifts the shape would swing round the top
    // left corner.
    if (turn) {
        cairo_translate(cr, px / 2.0, px / 2.0);
        cairo_rotate(cr, turn * kParticleTurnDegrees * kPiDouble / 180.0);
        cairo_translate(cr, -px / 2.0, -px / 2.0);
    }
    paintShape(cr, sprite.shape, px, px);
    cairo_destroy(cr);
    SDL_Texture* t = textureFromCairo(renderer_, s);
    cairo_surface_destroy(s);
    textures_[key] = t;
    return t;
}

}  // namespace engine

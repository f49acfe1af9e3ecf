#include "engine/backend/sdl/Renderer.h"

#include <SDL.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "engine/backend/sdl/ArtLibrary.h"
#include "engine/backend/sdl/ParticleSystem.h"
#include "engine/backend/sdl/TextLibrary.h"
#include "engine/core/World.h"
#include "engine/media/Camera.h"

namespace engine {

namespace {
constexpr float kRadToDeg = 57.29577951308232f;
constexpr float kDegToRad = 0.017453292519943295f;
constexpr int kParticleTexture = 64;

Uint8 channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }

void tintTexture(SDL_Texture* t, Color c) {
    SDL_SetTextureColorMod(t, channel(c.r), channel(c.g), channel(c.b));
    SDL_SetTextureAlphaMod(t, channel(c.a));
}

Color backgroundOf(const World& world) {
    for (GameObject* o : world.objects())
        if (auto* cam = o->get<Camera>(); cam && o->activeInHierarchy()) return cam->background;
    return Camera{}.background;
}

// White shapes; particles tint them with their own colour.
void paintShape(cairo_t* cr, ParticleShape shape, double w, double h) {
    const double cx = w / 2, cy = h / 2, r = std::min(w, h) / 2;
    switch (shape) {
        case ParticleShape::Dot:
            cairo_arc(cr, cx, cy, r * 0.92, 0, 2 * M_PI);
            cairo_set_source_rgba(cr, 1, 1, 1, 1);
            cairo_fill(cr);
            break;
        case ParticleShape::Soft:
        case ParticleShape::Streak: {
            cairo_save(cr);
            cairo_translate(cr, cx, cy);
            cairo_scale(cr, w / 2, h / 2);
            cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
            cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 1);
            cairo_pattern_add_color_stop_rgba(g, 0.45, 1, 1, 1, 0.8);
            cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
            cairo_set_source(cr, g);
            cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
            cairo_fill(cr);
            cairo_pattern_destroy(g);
            cairo_restore(cr);
            break;
        }
        case ParticleShape::Star: {
            for (int i = 0; i < 10; ++i) {
                const double a = -M_PI / 2 + i * M_PI / 5;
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
            cairo_arc(cr, cx, cy, r * 0.85, 0, 2 * M_PI);
            cairo_set_source_rgba(cr, 1, 1, 1, 0.25);
            cairo_fill_preserve(cr);
            cairo_set_source_rgba(cr, 1, 1, 1, 0.95);
            cairo_set_line_width(cr, r * 0.14);
            cairo_stroke(cr);
            cairo_arc(cr, cx - r * 0.3, cy - r * 0.3, r * 0.16, 0, 2 * M_PI);
            cairo_set_source_rgba(cr, 1, 1, 1, 1);
            cairo_fill(cr);
            break;
    }
}
}  // namespace

Renderer::Renderer(SDL_Renderer* renderer, ArtLibrary& art, TextLibrary& text)
    : renderer_(renderer), art_(art), text_(text) {}

Renderer::~Renderer() {
    for (SDL_Texture* t : particleTextures_)
        if (t) SDL_DestroyTexture(t);
}

SDL_Texture* Renderer::particleTexture(ParticleShape shape) {
    const int i = static_cast<int>(shape);
    if (particleTextures_[i]) return particleTextures_[i];
    const int w = shape == ParticleShape::Streak ? kParticleTexture * 2 : kParticleTexture;
    const int h = shape == ParticleShape::Streak ? kParticleTexture / 2 : kParticleTexture;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(s);
    paintShape(cr, shape, w, h);
    cairo_destroy(cr);
    particleTextures_[i] = textureFromCairo(renderer_, s);
    cairo_surface_destroy(s);
    return particleTextures_[i];
}

void Renderer::draw(const World& world, const ParticleSystem& particles) {
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    auto& w = const_cast<World&>(world);
    mapping_.view = mainCamera(w);
    mapping_.box = fitLetterbox(static_cast<float>(ow), static_cast<float>(oh), mapping_.view.screen);
    itemsDrawn_ = 0;

    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    const SDL_Rect screen{static_cast<int>(std::lround(mapping_.box.x)), static_cast<int>(std::lround(mapping_.box.y)),
                          static_cast<int>(std::lround(mapping_.box.width)),
                          static_cast<int>(std::lround(mapping_.box.height))};
    const Color bg = backgroundOf(world);
    SDL_SetRenderDrawColor(renderer_, channel(bg.r), channel(bg.g), channel(bg.b), 255);
    SDL_RenderFillRect(renderer_, &screen);
    SDL_RenderSetClipRect(renderer_, &screen);

    for (const DrawItem& item : buildDrawList(world)) {
        switch (item.kind) {
            case DrawItem::Kind::Sprite: drawSprite(item, false); break;
            case DrawItem::Kind::UiImage: drawSprite(item, true); break;
            case DrawItem::Kind::Caption: drawCaption(item); break;
            case DrawItem::Kind::Particles: drawParticles(item, particles); break;
        }
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    art_.endFrame();
    text_.endFrame();
}

void Renderer::drawSprite(const DrawItem& item, bool filled) {
    const float ppu = mapping_.pixelsPerUnit();
    const float w = std::fabs(item.width * item.scaleX) * ppu;
    const float h = std::fabs(item.height * item.scaleY) * ppu;
    if (w < 0.5f || h < 0.5f || !item.name) return;
    SDL_Texture* t = art_.texture(*item.name, w, h);
    if (!t) return;
    Vec3 c = mapping_.toOutput(item.center);
    SDL_Rect src{0, 0, 0, 0};
    SDL_QueryTexture(t, nullptr, nullptr, &src.w, &src.h);
    float drawW = w;
    if (filled && item.fill < 1) {
        // Filled from the left of the picture: keep the left part and move its centre there.
        const float cut = (1 - item.fill) * w * 0.5f;
        const float dir = item.scaleX < 0 ? -1.f : 1.f;
        const float a = item.angle * kDegToRad;
        c.x -= cut * dir * std::cos(a);
        c.y += cut * dir * std::sin(a);
        drawW = w * item.fill;
        src.w = std::max(1, static_cast<int>(std::lround(src.w * item.fill)));
    }
    const SDL_FRect dst{c.x - drawW * 0.5f, c.y - h * 0.5f, drawW, h};
    int flip = SDL_FLIP_NONE;
    if (item.scaleX < 0) flip |= SDL_FLIP_HORIZONTAL;
    if (item.scaleY < 0) flip |= SDL_FLIP_VERTICAL;
    tintTexture(t, item.tint);
    if (flip == SDL_FLIP_NONE && item.angle == 0)
        SDL_RenderCopyF(renderer_, t, &src, &dst);
    else
        SDL_RenderCopyExF(renderer_, t, &src, &dst, -item.angle, nullptr, static_cast<SDL_RendererFlip>(flip));
    ++itemsDrawn_;
}

void Renderer::drawCaption(const DrawItem& item) {
    const float px = std::fabs(item.height * item.scaleY) * mapping_.pixelsPerUnit();
    if (px < 2 || !item.name) return;
    const TextTexture t = text_.text(*item.name, px);
    if (!t.texture || t.height <= 0) return;
    // The font's line is a little taller than its letters: size the line so letters are `px` high.
    const float k = px * 1.17f / static_cast<float>(t.height);
    const float w = t.width * k * std::fabs(item.scaleX / (item.scaleY == 0 ? 1 : item.scaleY));
    const float h = t.height * k;
    const Vec3 c = mapping_.toOutput(item.center);
    const SDL_FRect dst{c.x - w * 0.5f, c.y - h * 0.5f, w, h};
    tintTexture(t.texture, item.tint);
    SDL_RenderCopyExF(renderer_, t.texture, nullptr, &dst, -item.angle, nullptr, SDL_FLIP_NONE);
    ++itemsDrawn_;
}

void Renderer::drawParticles(const DrawItem& item, const ParticleSystem& particles) {
    const auto* ps = particles.particlesOf(item.object->id());
    if (!ps || !item.name) return;
    const ParticleLook look = particleLook(*item.name);
    SDL_Texture* t = particleTexture(look.shape);
    if (!t) return;
    const float ppu = mapping_.pixelsPerUnit();
    for (const Particle& p : *ps) {
        const float alpha = p.currentAlpha(look);
        if (alpha <= 0.004f) continue;
        const float size = p.currentSize(look) * ppu;
        if (size < 0.3f) continue;
        const Vec3 c = mapping_.toOutput({p.x, p.y, 0});
        float w = size, h = size, angle = -p.angle;
        if (look.shape == ParticleShape::Streak) {
            w = size * 4;
            angle = -std::atan2(p.vy, p.vx) * kRadToDeg;
        }
        const SDL_FRect dst{c.x - w * 0.5f, c.y - h * 0.5f, w, h};
        tintTexture(t, {p.color.r, p.color.g, p.color.b, alpha});
        if (look.shape == ParticleShape::Dot || look.shape == ParticleShape::Soft || look.shape == ParticleShape::Ring)
            SDL_RenderCopyF(renderer_, t, nullptr, &dst);
        else
            SDL_RenderCopyExF(renderer_, t, nullptr, &dst, angle, nullptr, SDL_FLIP_NONE);
    }
    ++itemsDrawn_;
}

}  // namespace engine

#include "engine/backend/sdl/Renderer.h"

#include <SDL.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <unordered_map>
#include <string>
#include <vector>

#include "engine/backend/sdl/ArtLibrary.h"
#include "engine/backend/sdl/ParticleSystem.h"
#include "engine/backend/sdl/TextLibrary.h"
#include "engine/core/World.h"
#include "engine/media/Camera.h"

namespace engine {

namespace {
constexpr float kRadToDeg = 57.29577951308232f;
constexpr float kDegToRad = 0.017453292519943295f;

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
        case ParticleShape::Bolt:
        case ParticleShape::Streak: {  // streaks and bolts are drawn as lines; this is their glow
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
    for (auto& [key, t] : particleTextures_)
        if (t) SDL_DestroyTexture(t);
    if (backdrop_) SDL_DestroyTexture(backdrop_);
}

SDL_Texture* Renderer::particleTexture(ParticleShape shape, int px, int turn) {
    const auto key = std::make_tuple(static_cast<int>(shape), px, turn);
    auto it = particleTextures_.find(key);
    if (it != particleTextures_.end()) return it->second;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, px, px);
    cairo_t* cr = cairo_create(s);
    if (turn) {
        cairo_translate(cr, px / 2.0, px / 2.0);
        cairo_rotate(cr, turn * 9.0 * M_PI / 180.0);
        cairo_translate(cr, -px / 2.0, -px / 2.0);
    }
    paintShape(cr, shape, px, px);
    cairo_destroy(cr);
    SDL_Texture* t = textureFromCairo(renderer_, s);
    cairo_surface_destroy(s);
    particleTextures_[key] = t;
    return t;
}

Renderer::Bounds Renderer::boundsOf(const DrawItem& d, const ParticleSystem& particles) const {
    const float ppu = mapping_.pixelsPerUnit();
    constexpr float kMargin = 2;
    if (d.kind == DrawItem::Kind::Particles) {
        const auto* ps = particles.particlesOf(d.object->id());
        Bounds b;
        if (!ps) return b;  // nothing drawn: in nobody's way
        const ParticleLook look = particleLook(*d.name);
        float grow = 0;
        for (const Particle& p : *ps) {
            const Vec3 c = mapping_.toOutput({p.x, p.y, 0});
            grow = std::max(grow, p.size * std::max(1.f, look.endSize) * 2.5f * ppu);
            b.x0 = std::min(b.x0, c.x);
            b.y0 = std::min(b.y0, c.y);
            b.x1 = std::max(b.x1, c.x);
            b.y1 = std::max(b.y1, c.y);
        }
        return {b.x0 - grow - kMargin, b.y0 - grow - kMargin, b.x1 + grow + kMargin, b.y1 + grow + kMargin};
    }
    float w = std::fabs(d.width * d.scaleX) * ppu, h = std::fabs(d.height * d.scaleY) * ppu;
    if (d.kind == DrawItem::Kind::Caption) {
        // No letter of the font is wider than 1.1 of its height; a line is 1.2 of it.
        h = std::fabs(d.height * d.scaleY) * ppu * 1.2f;
        w = static_cast<float>(d.name ? d.name->size() : 0) * std::fabs(d.height * d.scaleX) * ppu * 1.1f;
    }
    const float a = d.angle * kDegToRad;
    const float ex = std::fabs(w * 0.5f * std::cos(a)) + std::fabs(h * 0.5f * std::sin(a)) + kMargin;
    const float ey = std::fabs(w * 0.5f * std::sin(a)) + std::fabs(h * 0.5f * std::cos(a)) + kMargin;
    const Vec3 c = mapping_.toOutput(d.center);
    return {c.x - ex, c.y - ey, c.x + ex, c.y + ey};
}

Renderer::ItemKey Renderer::keyOf(const DrawItem& d) {
    ItemKey k;
    k.object = d.object ? d.object->id() : 0;
    k.kind = static_cast<int>(d.kind);
    k.name = d.name ? std::hash<std::string>{}(*d.name) : 0;
    // The tint as it is drawn: an alpha that climbs past 1 draws the same picture.
    k.v = {d.center.x, d.center.y, d.angle, d.scaleX, d.scaleY, d.width, d.height,
           static_cast<float>(channel(d.tint.r)), static_cast<float>(channel(d.tint.g)),
           static_cast<float>(channel(d.tint.b)), static_cast<float>(channel(d.tint.a)), d.fill};
    return k;
}

void Renderer::drawItem(const DrawItem& item, const ParticleSystem& particles) {
    switch (item.kind) {
        case DrawItem::Kind::Sprite: drawSprite(item, false); break;
        case DrawItem::Kind::UiImage: drawSprite(item, true); break;
        case DrawItem::Kind::Caption: drawCaption(item); break;
        case DrawItem::Kind::Particles: drawParticles(item, particles); break;
    }
}

void Renderer::drawBackground(const SDL_Rect& screen, Color bg) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawColor(renderer_, channel(bg.r), channel(bg.g), channel(bg.b), 255);
    SDL_RenderFillRect(renderer_, &screen);
    SDL_RenderSetClipRect(renderer_, &screen);
}

bool Renderer::buildBackdrop(const std::vector<DrawItem>& list, const std::vector<std::size_t>& items,
                             const SDL_Rect& screen, Color bg, const ParticleSystem& particles, int ow, int oh) {
    if (!backdropTargets_) return false;
    if (backdrop_ && (backdropW_ != ow || backdropH_ != oh)) {
        SDL_DestroyTexture(backdrop_);
        backdrop_ = nullptr;
    }
    if (!backdrop_) {
        backdrop_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, ow, oh);
        backdropW_ = ow;
        backdropH_ = oh;
        if (!backdrop_) {
            backdropTargets_ = false;  // this renderer cannot draw into textures
            return false;
        }
    }
    if (SDL_SetRenderTarget(renderer_, backdrop_) != 0) {
        backdropTargets_ = false;
        return false;
    }
    drawBackground(screen, bg);
    for (std::size_t i : items) drawItem(list[i], particles);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderTarget(renderer_, nullptr);
    return true;
}

void Renderer::draw(const World& world, const ParticleSystem& particles) {
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    auto& w = const_cast<World&>(world);
    mapping_.view = mainCamera(w);
    mapping_.box = fitLetterbox(static_cast<float>(ow), static_cast<float>(oh), mapping_.view.screen);
    itemsDrawn_ = 0;
    const SDL_Rect screen{static_cast<int>(std::lround(mapping_.box.x)), static_cast<int>(std::lround(mapping_.box.y)),
                          static_cast<int>(std::lround(mapping_.box.width)),
                          static_cast<int>(std::lround(mapping_.box.height))};
    const Color bg = backgroundOf(world);
    const std::vector<DrawItem> list = buildDrawList(world);
    const FrameKey frame{ow, oh, mapping_.view.position.x, mapping_.view.position.y, mapping_.view.orthoSize,
                         bg.r, bg.g, bg.b};
    if (backdropEnabled_) {
        art_.endFrame();
        text_.endFrame();
    } else {
        // Everything, every time, and nothing remembered: the picture the backdrop must match.
        backdropItems_ = 0;
        drawBackground(screen, bg);
        for (const DrawItem& item : list) drawItem(item, particles);
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }

    // Most of a picture (sky, ground, field, resting tools) holds still for many frames. The
    // items drawn the same way as on the last frame go into a backdrop, drawn once and copied
    // from then on, as long as nothing that changed lies under them: a moving item that does not
    // touch a still one can be drawn after it without changing a single pixel.
    std::unordered_map<std::uint64_t, ItemKey> seen;
    seen.reserve(list.size());
    std::vector<std::size_t> still;
    std::vector<ItemKey> stillKeys;
    std::vector<Bounds> changed;
    std::vector<bool> inBackdrop(list.size(), false);
    // What lies wholly off the screen draws nothing and changes nothing: it is left out.
    const Bounds onScreen{static_cast<float>(screen.x), static_cast<float>(screen.y),
                          static_cast<float>(screen.x + screen.w), static_cast<float>(screen.y + screen.h)};
    std::vector<bool> offScreen(list.size(), false);
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Bounds b = boundsOf(list[i], particles);
        if (!b.overlaps(onScreen)) {
            offScreen[i] = true;
            keepPicture(list[i]);
            continue;
        }
        const ItemKey k = keyOf(list[i]);
        const std::uint64_t id = k.object * 4 + static_cast<std::uint64_t>(k.kind);
        const auto before = lastSeen_.find(id);
        const bool same = frame == lastFrame_ && list[i].kind != DrawItem::Kind::Particles &&
                          before != lastSeen_.end() && before->second == k;
        seen.emplace(id, k);
        bool free = same;
        for (std::size_t j = 0; free && j < changed.size(); ++j) free = !changed[j].overlaps(b);
        if (free) {
            still.push_back(i);
            stillKeys.push_back(k);
            inBackdrop[i] = true;
        } else {
            changed.push_back(b);
        }
    }
    bool useBackdrop = false;
    if (still.size() >= kBackdropMinItems) {
        if (backdropValid_ && stillKeys == backdropKeys_ && frame == backdropFrame_) {
            useBackdrop = true;
        } else if (stillKeys == lastStillKeys_ && buildBackdrop(list, still, screen, bg, particles, ow, oh)) {
            backdropKeys_ = stillKeys;
            backdropFrame_ = frame;
            backdropValid_ = true;
            useBackdrop = true;
        }
    }
    itemsDrawn_ = 0;
    if (useBackdrop) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_SetTextureBlendMode(backdrop_, SDL_BLENDMODE_NONE);
        SDL_RenderCopy(renderer_, backdrop_, nullptr, nullptr);
        SDL_RenderSetClipRect(renderer_, &screen);
        backdropItems_ = still.size();
        itemsDrawn_ = still.size();
        for (std::size_t i = 0; i < list.size(); ++i)
            if (!inBackdrop[i] && !offScreen[i]) drawItem(list[i], particles);
    } else {
        backdropItems_ = 0;
        drawBackground(screen, bg);
        for (std::size_t i = 0; i < list.size(); ++i)
            if (!offScreen[i]) drawItem(list[i], particles);
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    lastSeen_ = std::move(seen);
    lastStillKeys_ = std::move(stillKeys);
    lastFrame_ = frame;
}

// A picture waiting off the screen keeps its texture, made when its scene starts, for the
// moment it comes in.
void Renderer::keepPicture(const DrawItem& item) {
    if ((item.kind != DrawItem::Kind::Sprite && item.kind != DrawItem::Kind::UiImage) || !item.name) return;
    const float ppu = mapping_.pixelsPerUnit();
    const float w = std::fabs(item.width * item.scaleX) * ppu, h = std::fabs(item.height * item.scaleY) * ppu;
    if (w >= 0.5f && h >= 0.5f) art_.texture(*item.name, w, h);
}

void Renderer::drawSprite(const DrawItem& item, bool filled) {
    const float ppu = mapping_.pixelsPerUnit();
    const float w = std::fabs(item.width * item.scaleX) * ppu;
    const float h = std::fabs(item.height * item.scaleY) * ppu;
    if (w < 0.5f || h < 0.5f || !item.name) return;
    const ArtLibrary::Texture t = art_.texture(*item.name, w, h, item.tint);
    if (!t.texture) return;
    Vec3 c = mapping_.toOutput(item.center);
    SDL_Rect src{0, 0, t.width, t.height};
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
    int flip = SDL_FLIP_NONE;
    if (item.scaleX < 0) flip |= SDL_FLIP_HORIZONTAL;
    if (item.scaleY < 0) flip |= SDL_FLIP_VERTICAL;
    tintTexture(t.texture, t.modulate);
    SDL_SetTextureBlendMode(t.texture, t.opaque && t.modulate.a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    if (flip == SDL_FLIP_NONE && item.angle == 0) {
        if (t.exact) {
            // Pixel for pixel: the copy needs no scaling at all.
            const SDL_Rect dst{static_cast<int>(std::lround(c.x - drawW * 0.5f)),
                               static_cast<int>(std::lround(c.y - t.height * 0.5f)), src.w, t.height};
            SDL_RenderCopy(renderer_, t.texture, &src, &dst);
        } else {
            const SDL_FRect dst{c.x - drawW * 0.5f, c.y - h * 0.5f, drawW, h};
            SDL_RenderCopyF(renderer_, t.texture, &src, &dst);
        }
    } else {
        const SDL_FRect dst{c.x - drawW * 0.5f, c.y - h * 0.5f, drawW, h};
        SDL_RenderCopyExF(renderer_, t.texture, &src, &dst, -item.angle, nullptr, static_cast<SDL_RendererFlip>(flip));
    }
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

// A fork of lightning from the particle's place: a glow where it leaves the cloud and a jagged
// line twice the particle's size long, straight down, with one short branch. Its zigzag is the
// particle's own (from its phase), so a bolt keeps its shape while it flickers.
void Renderer::drawBolt(const Particle& p, Vec3 top, float size, float alpha) {
    constexpr int kSegments = 7;
    const float length = size * 2, step = length / kSegments;
    SDL_FPoint pts[kSegments + 1];
    float x = top.x;
    for (int i = 0; i <= kSegments; ++i) {
        pts[i] = {x, top.y + step * static_cast<float>(i)};
        const float swing = std::sin(p.phase * 3.7f + static_cast<float>(i) * 2.3f);
        x += swing * step * 0.55f;
    }
    if (SDL_Texture* glow = particleTexture(ParticleShape::Soft, ladderSize(size * 1.4f), 0)) {
        int gw = 0, gh = 0;
        SDL_QueryTexture(glow, nullptr, nullptr, &gw, &gh);
        tintTexture(glow, {p.color.r, p.color.g, p.color.b, alpha * 0.5f});
        const SDL_Rect dst{static_cast<int>(std::lround(top.x - gw * 0.5f)), static_cast<int>(std::lround(top.y - gh * 0.5f)), gw, gh};
        SDL_RenderCopy(renderer_, glow, nullptr, &dst);
    }
    // A faint wide halo, then the bright core.
    const int core = std::clamp(static_cast<int>(std::lround(size * 0.035f)), 1, 5);
    const float side = std::sin(p.phase) > 0 ? 1.f : -1.f;
    for (int pass = 0; pass < 2; ++pass) {
        const int width = pass == 0 ? core * 2 + 1 : core;
        SDL_SetRenderDrawColor(renderer_, channel(p.color.r), channel(p.color.g), channel(p.color.b),
                               channel(pass == 0 ? alpha * 0.25f : alpha));
        for (int w = 0; w < width; ++w) {
            const float o = static_cast<float>(w) - static_cast<float>(width - 1) * 0.5f;
            SDL_FPoint line[kSegments + 1];
            for (int i = 0; i <= kSegments; ++i) line[i] = {pts[i].x + o, pts[i].y};
            SDL_RenderDrawLinesF(renderer_, line, kSegments + 1);
            SDL_RenderDrawLineF(renderer_, pts[3].x + o, pts[3].y, pts[3].x + o + side * step * 1.2f, pts[3].y + step * 1.4f);
        }
    }
}

void Renderer::drawParticles(const DrawItem& item, const ParticleSystem& particles) {
    const auto* ps = particles.particlesOf(item.object->id());
    if (!ps || !item.name) return;
    const ParticleLook look = particleLook(*item.name);
    const float ppu = mapping_.pixelsPerUnit();
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    for (const Particle& p : *ps) {
        const float alpha = p.currentAlpha(look);
        if (alpha <= 0.004f) continue;
        const float size = p.currentSize(look) * ppu;
        if (size < 0.3f) continue;
        const Vec3 c = mapping_.toOutput({p.x, p.y, 0});
        if (look.shape == ParticleShape::Streak) {
            // A streak is a short line along its flight, as thick as the particle.
            const float speed = std::hypot(p.vx, p.vy);
            const float ux = speed > 1e-4f ? p.vx / speed : 0.f, uy = speed > 1e-4f ? -p.vy / speed : 1.f;
            const float half = size * 2;
            const int lines = std::clamp(static_cast<int>(std::lround(size * 0.5f)), 1, 4);
            SDL_SetRenderDrawColor(renderer_, channel(p.color.r), channel(p.color.g), channel(p.color.b),
                                   channel(alpha));
            for (int i = 0; i < lines; ++i) {
                const float o = static_cast<float>(i) - static_cast<float>(lines - 1) * 0.5f;
                SDL_RenderDrawLineF(renderer_, c.x - ux * half - uy * o, c.y - uy * half + ux * o, c.x + ux * half - uy * o,
                                    c.y + uy * half + ux * o);
            }
            continue;
        }
        if (look.shape == ParticleShape::Bolt) {
            drawBolt(p, c, size, alpha);
            continue;
        }
        const int px = ladderSize(size);
        // A star looks the same every fifth of a turn: eight steps of turn are enough.
        const int turn = look.shape == ParticleShape::Star
                             ? static_cast<int>(std::lround(normalizedAngle(p.angle) / 9.f)) % 8
                             : 0;
        SDL_Texture* t = particleTexture(look.shape, px, turn);
        if (!t) continue;
        tintTexture(t, {p.color.r, p.color.g, p.color.b, alpha});
        const SDL_Rect dst{static_cast<int>(std::lround(c.x - px * 0.5f)), static_cast<int>(std::lround(c.y - px * 0.5f)),
                           px, px};
        SDL_RenderCopy(renderer_, t, nullptr, &dst);
    }
    ++itemsDrawn_;
}

}  // namespace engine

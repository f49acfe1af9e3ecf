/*
 * Turns a world into one frame of SDL calls. draw() first settles how world units map to output
 * pixels, which the drawing routines read from mapping_, then builds the draw list and gives it to
 * the backdrop cache. The cache calls back through a small painter to draw items, keep pictures or
 * copy the stored backdrop. prepare() sizes pictures in the same way for a scene that is not on
 * the screen yet, with a mapping of its own. The backdrop and the textures of run-time pictures
 * are owned here; the other textures come from the art, text and particle libraries.
 */
#include "engine/backend/sdl/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/backend/sdl/ArtLibrary.h"
#include "engine/backend/sdl/TextLibrary.h"
#include "engine/core/World.h"
#include "engine/media/Camera.h"
#include "engine/media/Picture.h"
#include "engine/render/MeshShading.h"
#include "engine/render/OutputQuad.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ScreenLayout.h"

namespace engine {

namespace {
// What a frame may spend painting the exact sizes of pictures that came to rest.
constexpr double kRefineSeconds = 0.003;

Uint8 channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }

// SDL keeps these values on the texture until they are set again. A texture shared by several
// items would carry the last one's tint over, so each drawing path sets its own before copying.
void tintTexture(SDL_Texture* t, Color c) {
    SDL_SetTextureColorMod(t, channel(c.r), channel(c.g), channel(c.b));
    SDL_SetTextureAlphaMod(t, channel(c.a));
}
}  // namespace

// With no index list, SDL takes the corners in order, three to a triangle. `toOutput` says whether
// the positions are still in world units; passing true for corners already in pixels would map
// them twice.
void Renderer::drawTriangles(const std::vector<TexturedVertex>& triangles, SDL_Texture* texture, bool toOutput) {
    if (triangles.empty()) return;
    std::vector<SDL_Vertex> v;
    v.reserve(triangles.size());
    for (const TexturedVertex& t : triangles) {
        const Vec3 p = toOutput ? mapping_.toOutput(t.position) : t.position;
        // Pictures have their first row at the top; texture coordinates count v upwards.
        v.push_back({{p.x, p.y},
                     {channel(t.color.r), channel(t.color.g), channel(t.color.b), channel(t.color.a)},
                     {t.uv.x, 1 - t.uv.y}});
    }
    if (texture) {
        // The corners' colours tint it; the texture's own tint stays out of the way.
        tintTexture(texture, {1, 1, 1, 1});
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    } else {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    }
    SDL_RenderGeometry(renderer_, texture, v.data(), static_cast<int>(v.size()), nullptr, 0);
}

// shadeMesh() gives corners in world units, so they are mapped while drawing. A mesh without a
// picture name is drawn with a null texture, in its corners' colours alone.
void Renderer::drawMesh(const DrawItem& item) {
    if (!item.mesh || !item.object) return;
    std::vector<TexturedVertex> triangles = shadeMesh(*item.object, *item.mesh, item.tint);
    if (triangles.empty()) return;
    SDL_Texture* texture = nullptr;
    if (item.name) {
        // Wrapped round the mesh: about twice as wide as the mesh is drawn, as tall as it is.
        const float ppu = mapping_.pixelsPerUnit();
        // At 60 pixels per unit, a mesh 2 units wide and 1 high asks for a picture of 240 by 60.
        // The clamp keeps a tiny or huge mesh from asking for less than 16 or more than 2048
        // pixels a side.
        const float w = std::clamp(item.width * ppu * 2, 16.f, 2048.f), h = std::clamp(item.height * ppu, 16.f, 2048.f);
        texture = art_.texture(*item.name, w, h).texture;
        if (item.offset.x != 0 || item.offset.y != 0) triangles = wrapOffset(triangles, item.offset);
    }
    drawTriangles(triangles, texture, true);
    ++itemsDrawn_;
}

// `w` and `h` are the picture's size in output pixels, while `textureW` and `textureH` are the
// texture's own size, which the source rectangles are cut from. The plain copies can neither turn
// nor mirror, so such items, and those with an empty texture size, take the triangles at the end.
void Renderer::drawShifted(const DrawItem& item, SDL_Texture* texture, int textureW, int textureH, float w, float h,
                           Color tint) {
    const Vec3 c = mapping_.toOutput(item.center);
    if (item.angle == 0 && item.scaleX > 0 && item.scaleY > 0 && textureW > 0 && textureH > 0) {
        // Upright: up to four plain copies (much cheaper than triangles).
        tintTexture(texture, tint);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        for (const ShiftedPiece& p : shiftedPieces(c, w, h, item.offset, textureW, textureH)) {
            const SDL_Rect src{p.srcX, p.srcY, p.srcW, p.srcH};
            const SDL_FRect dst{p.x, p.y, p.w, p.h};
            SDL_RenderCopyF(renderer_, texture, &src, &dst);
        }
        return;
    }
    // Turned or mirrored: two triangles in output pixels, cut where the picture wraps.
    drawTriangles(wrapOffset(pictureTriangles(c, w, h, item.angle, item.scaleX < 0, item.scaleY < 0, tint), item.offset),
                  texture, false);
}

Renderer::Renderer(SDL_Renderer* renderer, ArtLibrary& art, TextLibrary& text)
    : renderer_(renderer), art_(art), text_(text), particleArt_(renderer) {}

// The SDL renderer must still exist here, because destroying it frees its textures too. The art
// and text libraries are only referred to, and the particle pictures are released by their own
// member.
Renderer::~Renderer() {
    if (backdrop_) SDL_DestroyTexture(backdrop_);
    for (auto& [id, e] : pictureTextures_)
        if (e.texture) SDL_DestroyTexture(e.texture);
}

// Pixels are uploaded once per picture id, so changed pixels show only under a new id. A failed
// upload is remembered as a null texture and is not tried again while its entry lasts; the caller
// must expect null.
SDL_Texture* Renderer::pictureTexture(const Picture& picture) {
    auto it = pictureTextures_.find(picture.id);
    if (it == pictureTextures_.end()) {
        PictureEntry e;
        // The surface only borrows the picture's pixels, four bytes each with no padding between
        // rows. The texture gets its own copy, so freeing the surface leaves the picture
        // untouched.
        if (SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(picture.rgba.data()),
                                                                picture.width, picture.height, 32, picture.width * 4,
                                                                SDL_PIXELFORMAT_RGBA32)) {
            e.texture = SDL_CreateTextureFromSurface(renderer_, s);
            SDL_FreeSurface(s);
            if (e.texture) SDL_SetTextureScaleMode(e.texture, SDL_ScaleModeLinear);
        }
        it = pictureTextures_.emplace(picture.id, e).first;
    }
    // Marked on every request, found or new, because forgetUnusedPictures() judges by this number
    // alone.
    it->second.lastDrawn = framesDrawn_;
    return it->second.texture;
}

void Renderer::forgetUnusedPictures() {
    constexpr std::int64_t kKeepFrames = 600;
    for (auto it = pictureTextures_.begin(); it != pictureTextures_.end();) {
        // A picture last drawn at frame 100 survives frame 700 and goes at 701. If it is needed
        // again later, pictureTexture() uploads it anew.
        if (framesDrawn_ - it->second.lastDrawn > kKeepFrames) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = pictureTextures_.erase(it);
        } else {
            ++it;
        }
    }
}

void Renderer::drawItem(const DrawItem& item, const ParticleSystem& particles) {
    switch (item.kind) {
        case DrawItem::Kind::Sprite:
        case DrawItem::Kind::UiImage: drawSprite(item); break;
        case DrawItem::Kind::Caption: drawCaption(item); break;
        case DrawItem::Kind::Particles: drawParticles(item, particles); break;
        case DrawItem::Kind::Mesh: drawMesh(item); break;
    }
}

// Blending is off so both fills replace what the target held, and the background's own alpha is
// ignored. The clip is lifted for the black bars and left on the screen's rectangle, which the
// items drawn next rely on.
void Renderer::drawBackground(const SDL_Rect& screen, Color bg) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawColor(renderer_, channel(bg.r), channel(bg.g), channel(bg.b), 255);
    SDL_RenderFillRect(renderer_, &screen);
    SDL_RenderSetClipRect(renderer_, &screen);
}

// Once creating or targeting the texture fails, backdropTargets_ stays false, and later frames get
// their answer at once instead of failing again each time.
bool Renderer::targetBackdrop(int ow, int oh) {
    if (!backdropTargets_) return false;
    // The backdrop is copied one to one over the whole output, so a resize, say from 1280x720 to
    // 1920x1080, needs a new texture.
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
    return true;
}

void Renderer::draw(const World& world, const ParticleSystem& particles) {
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    mapping_.view = mainCamera(world);
    // The mapping must be settled before anything below, since bounds, culling and drawing all
    // measure with it. It stays in place after the frame for mapping() to report.
    mapping_.box = view_ ? *view_ : fitLetterbox(static_cast<float>(ow), static_cast<float>(oh), mapping_.view.screen);
    itemsDrawn_ = 0;
    backdropItems_ = 0;
    const SDL_Rect screen{static_cast<int>(std::lround(mapping_.box.x)), static_cast<int>(std::lround(mapping_.box.y)),
                          static_cast<int>(std::lround(mapping_.box.width)),
                          static_cast<int>(std::lround(mapping_.box.height))};
    const Color bg = backgroundColour(world);
    const std::vector<DrawItem> all = buildDrawList(world);
    // The indexes the painter is called with count in this list, not in `all`. The bounds further
    // down are built in the same order for the same reason.
    const std::vector<DrawItem> list = inView(all);
    const std::vector<DrawItem> around = aroundView(all, mapping_, static_cast<float>(ow));

    // The bridge between the cache's decisions and the drawing routines. It holds references to
    // locals of draw(), so it must not outlive this call.
    struct Painter : BackdropPainter {
        Renderer& r;
        const std::vector<DrawItem>& list;
        const ParticleSystem& particles;
        const SDL_Rect& screen;
        Color bg;
        int ow, oh;
        Painter(Renderer& r_, const std::vector<DrawItem>& l, const ParticleSystem& p, const SDL_Rect& s, Color b, int w, int h)
            : r(r_), list(l), particles(p), screen(s), bg(b), ow(w), oh(h) {}
        void background() override { r.drawBackground(screen, bg); }
        void item(std::size_t i) override { r.drawItem(list[i], particles); }
        void keep(std::size_t i) override { r.keepPicture(list[i]); }
        bool beginBackdrop() override { return r.targetBackdrop(ow, oh); }
        void endBackdrop() override {
            SDL_RenderSetClipRect(r.renderer_, nullptr);
            SDL_SetRenderTarget(r.renderer_, nullptr);
        }
        // The backdrop holds finished pixels for the whole output, bars included, so it is copied
        // unclipped and unblended; the screen's clip is then put back for the items drawn on top.
        // Setting both counts to `items` also replaces whatever was counted while painting into
        // the backdrop, so those items are not counted twice.
        void copyBackdrop(std::size_t items) override {
            SDL_RenderSetClipRect(r.renderer_, nullptr);
            SDL_SetTextureBlendMode(r.backdrop_, SDL_BLENDMODE_NONE);
            SDL_RenderCopy(r.renderer_, r.backdrop_, nullptr, nullptr);
            SDL_RenderSetClipRect(r.renderer_, &screen);
            r.backdropItems_ = r.itemsDrawn_ = items;
        }
    } painter(*this, list, particles, screen, bg, ow, oh);

    // The bookkeeping comes before painting, and art_.endFrame() before this frame's requests, so
    // the hidden pictures and the drawn ones are asked for between the same two endFrame() calls.
    if (backdropEnabled_) {
        tellWanted(world, shown_, static_cast<int>(ArtLibrary::Scene::Shown));
        art_.endFrame();
        art_.refine(kRefineSeconds);
        // The stored backdrop may show a picture as it was before refining. It has to be dropped
        // before plan() runs, or that older look would be copied again this frame.
        if (art_.refined() != refinedSeen_) {
            refinedSeen_ = art_.refined();
            backdropCache_.invalidate();
        }
        keepHiddenPictures(world);
        text_.endFrame();
        // This counter is the clock for letting pictures go. It stands still while the backdrop is
        // switched off, so a comparison draw ages nothing.
        ++framesDrawn_;
        forgetUnusedPictures();
        std::vector<OutputBounds> bounds;
        bounds.reserve(list.size());
        for (const DrawItem& item : list) bounds.push_back(boundsOf(item, mapping_, particles));
        backdropCache_.paint(backdropCache_.plan(list, bounds, screenBounds(mapping_), FrameKey::of(ow, oh, mapping_, bg)),
                             painter);
    } else {
        // Everything, every time, and nothing remembered: the picture the backdrop must match.
        BackdropCache::Plan everything;
        // One flag per item, all false, so that no item is passed over as lying off the screen.
        everything.offScreen.assign(list.size(), false);
        backdropCache_.paint(everything, painter);
    }
    // Painted last, because drawBackground() and the backdrop copy both leave the bars black.
    drawAroundView(around, bg, particles, ow, oh);
    SDL_RenderSetClipRect(renderer_, nullptr);
}

// Around the view only the backdrop is drawn, each bar on its own clip, so nothing the scene sent
// out of the view shows there; the view's own pixels are never touched.
void Renderer::drawAroundView(const std::vector<DrawItem>& around, Color bg, const ParticleSystem& particles, int ow,
                              int oh) {
    const std::size_t drawn = itemsDrawn_;
    // An item reaching into two bars is drawn once for each, and the clip shows only the part that
    // belongs there. The fill comes first, unblended, so the bar starts from the background colour
    // and not from black.
    for (const OutputRect& bar : barsAround(mapping_.box, static_cast<float>(ow), static_cast<float>(oh))) {
        const SDL_Rect clip{static_cast<int>(bar.x), static_cast<int>(bar.y), static_cast<int>(bar.w),
                            static_cast<int>(bar.h)};
        SDL_RenderSetClipRect(renderer_, &clip);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, channel(bg.r), channel(bg.g), channel(bg.b), 255);
        SDL_RenderFillRect(renderer_, &clip);
        for (const DrawItem& item : around) drawItem(item, particles);
    }
    itemsDrawn_ = drawn;  // the count is of the view's items, as the backdrop's is
}

// Once a scene: the names of all its pictures, those it shows only later included.
void Renderer::tellWanted(const World& world, SceneSeen& seen, int role) {
    const SceneSeen now{&world, world.scenesLoaded(), world.sceneName()};
    if (now == seen) return;
    seen = now;
    std::vector<std::string> names;
    for (const DrawItem& item : buildDrawList(world, Hidden::Included))
        if ((item.kind == DrawItem::Kind::Sprite || item.kind == DrawItem::Kind::UiImage) && item.name)
            names.push_back(*item.name);
    art_.setWanted(static_cast<ArtLibrary::Scene>(role), std::move(names));
}

// Meant to be called repeatedly with a small allowance until it returns true. With no time left it
// still asks after each picture and makes the captions, but starts no new picture.
bool Renderer::prepare(const World& scene, double seconds, const Letterbox& view) {
    tellWanted(scene, upcoming_, static_cast<int>(ArtLibrary::Scene::Upcoming));
    const Uint64 start = SDL_GetPerformanceCounter();
    const double ticks = seconds * static_cast<double>(SDL_GetPerformanceFrequency());
    // A local mapping, so that mapping() keeps describing the last frame drawn.
    PixelMapping m;
    m.view = mainCamera(scene);
    m.box = view;
    bool ready = true;
    for (const DrawItem& item : buildDrawList(scene, Hidden::Included)) {
        if (item.kind == DrawItem::Kind::Caption && item.name) {
            // A caption's letters are cheap beside a picture: made (or kept) whatever the time.
            const CaptionQuad c = captionQuad(item, m);
            if (c.visible) text_.text(*item.name, c.letterHeight);
            continue;
        }
        if ((item.kind != DrawItem::Kind::Sprite && item.kind != DrawItem::Kind::UiImage) || !item.name || item.picture)
            continue;
        const SpriteQuad q = spriteQuad(item, m);
        if (!q.visible) continue;
        // Asked before looking at the clock: a finished picture costs no time, and asking is also
        // what keeps it.
        if (art_.ready(*item.name, q.pictureWidth, q.pictureHeight)) continue;
        // Past the time, what is not made yet waits for the next call.
        const double left = ticks - static_cast<double>(SDL_GetPerformanceCounter() - start);
        // After the first picture that is not ready, `ready` stays false and stops further
        // painting, while the loop goes on for the captions and the pictures already made. The
        // allowance shrinks as it goes: of 0.004 seconds with 0.003 spent, the next picture gets
        // 0.001.
        if (!ready || left <= 0 || !art_.prepare(*item.name, q.pictureWidth, q.pictureHeight,
                                                 left / static_cast<double>(SDL_GetPerformanceFrequency())))
            ready = false;
    }
    return ready;
}

// A picture waiting off the screen keeps its texture, made when its scene starts, for the
// moment it comes in. It is asked for in its place in the drawing order, as if it were drawn, so
// that a picture also on the screen is made at the same sizes as when everything is drawn.
void Renderer::keepPicture(const DrawItem& item) {
    if ((item.kind != DrawItem::Kind::Sprite && item.kind != DrawItem::Kind::UiImage) || !item.name) return;
    const SpriteQuad q = spriteQuad(item, mapping_);
    // The returned texture is not needed; the request itself is the point.
    if (q.visible) art_.texture(*item.name, q.pictureWidth, q.pictureHeight);
}

// What the scene shows only later (a gate, a card) keeps the pictures it was readied with, at the
// sizes it would have now: asked for without being made, so that nothing is painted for them.
void Renderer::keepHiddenPictures(const World& world) {
    for (const DrawItem& item : buildDrawList(world, Hidden::Included)) {
        if ((item.kind != DrawItem::Kind::Sprite && item.kind != DrawItem::Kind::UiImage) || !item.name || item.picture)
            continue;
        const SpriteQuad q = spriteQuad(item, mapping_);
        if (q.visible) art_.ready(*item.name, q.pictureWidth, q.pictureHeight);
    }
}

// Tries the cheapest way that fits: a filled rectangle for one flat colour, then pieces for a
// shifted picture, then a plain copy, and a turned or flipped copy last. An item that finds no
// texture is skipped without being counted.
void Renderer::drawSprite(const DrawItem& item) {
    const SpriteQuad q = spriteQuad(item, mapping_);
    if (!q.visible) return;
    ArtLibrary::Texture t;
    if (item.picture) {
        t.texture = pictureTexture(*item.picture);
        t.width = item.picture->width;
        t.height = item.picture->height;
        // A run-time picture is uploaded untinted, so the whole tint is applied while drawing.
        // Pictures from the library bring their own `modulate`, the part of the tint still to be
        // applied.
        t.modulate = item.tint;
    } else {
        t = art_.texture(*item.name, q.pictureWidth, q.pictureHeight, item.tint);
    }
    if (!t.texture) return;
    if (t.flat && q.angle == 0) {
        // One colour: its rectangle filled (flipped or shifted, it is the same).
        const Color c = *t.flat;
        // A fully opaque fill needs no blending, and leaving it off spares reading the target.
        SDL_SetRenderDrawBlendMode(renderer_, c.a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, channel(c.r), channel(c.g), channel(c.b), channel(c.a));
        const SDL_FRect area{q.center.x - q.width * 0.5f, q.center.y - q.height * 0.5f, q.width, q.height};
        SDL_RenderFillRectF(renderer_, &area);
        ++itemsDrawn_;
        return;
    }
    SDL_Rect src{0, 0, t.width, t.height};
    // A partly filled image shows the left part of its texture: 200 texels at 0.25 give 50. At
    // least one column is kept so the source is never empty. The target below takes q.width as it
    // is, so that width must already be the shortened one.
    if (q.shown < 1) src.w = std::max(1, static_cast<int>(std::lround(src.w * q.shown)));
    int flip = SDL_FLIP_NONE;
    if (q.flipX) flip |= SDL_FLIP_HORIZONTAL;
    if (q.flipY) flip |= SDL_FLIP_VERTICAL;
    if (item.offset.x != 0 || item.offset.y != 0) {
        drawShifted(item, t.texture, t.width, t.height, q.pictureWidth, q.pictureHeight, t.modulate);
        ++itemsDrawn_;
        return;
    }
    tintTexture(t.texture, t.modulate);
    // Blending is skipped only if neither the picture nor the tint lets anything through; a faded
    // tint on an opaque picture still needs it.
    SDL_SetTextureBlendMode(t.texture, t.opaque && t.modulate.a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    const SDL_FRect dst{q.center.x - q.width * 0.5f, q.center.y - q.height * 0.5f, q.width, q.height};
    if (flip == SDL_FLIP_NONE && q.angle == 0) {
        if (t.exact) {
            // Pixel for pixel: the copy needs no scaling at all.
            const SDL_Rect exact{static_cast<int>(std::lround(q.center.x - q.width * 0.5f)),
                                 static_cast<int>(std::lround(q.center.y - t.height * 0.5f)), src.w, t.height};
            SDL_RenderCopy(renderer_, t.texture, &src, &exact);
        } else {
            SDL_RenderCopyF(renderer_, t.texture, &src, &dst);
        }
    } else {
        // SDL turns clockwise for positive angles, hence the minus sign. The null centre means the
        // middle of the target rectangle.
        SDL_RenderCopyExF(renderer_, t.texture, &src, &dst, -q.angle, nullptr, static_cast<SDL_RendererFlip>(flip));
    }
    ++itemsDrawn_;
}

void Renderer::drawCaption(const DrawItem& item) {
    const CaptionQuad q = captionQuad(item, mapping_);
    if (!q.visible) return;
    const TextTexture t = text_.text(*item.name, q.letterHeight);
    // The height is divided by below, so an empty texture has to stop here.
    if (!t.texture || t.height <= 0) return;
    // The font's line is a little taller than its letters: size the line so letters are `px` high.
    const float k = q.letterHeight * 1.17f / static_cast<float>(t.height);
    const float w = t.width * k * q.stretch;
    const float h = t.height * k;
    const SDL_FRect dst{q.center.x - w * 0.5f, q.center.y - h * 0.5f, w, h};
    tintTexture(t.texture, item.tint);
    SDL_RenderCopyExF(renderer_, t.texture, nullptr, &dst, -q.angle, nullptr, SDL_FLIP_NONE);
    ++itemsDrawn_;
}

// A fork of lightning (engine/render/OutputQuad.h): the glow where it leaves the cloud, a faint
// wide halo, then the bright core.
void Renderer::drawBolt(const Particle& p, const ParticleSprite& glow, Vec3 top, float size, float alpha) {
    const BoltLine bolt = boltLine(p, top, size);
    constexpr int n = BoltLine::kSegments;
    const ClipRect clip = lineClipRect(mapping_.box);
    SDL_Texture* t = clip.contains(top.x, top.y) ? particleArt_.texture(glow) : nullptr;
    if (t) {
        tintTexture(t, {p.color.r, p.color.g, p.color.b, alpha * 0.5f});
        const SDL_Rect dst{static_cast<int>(std::lround(top.x - glow.px * 0.5f)),
                           static_cast<int>(std::lround(top.y - glow.px * 0.5f)), glow.px, glow.px};
        SDL_RenderCopy(renderer_, t, nullptr, &dst);
    }
    // A bolt with all its points inside the clip goes out as one run of joined lines. If any point
    // is outside, each segment is cut on its own.
    bool whole = true;
    for (const Vec3& q : bolt.points) whole = whole && clip.contains(q.x, q.y);
    for (int pass = 0; pass < 2; ++pass) {
        // A core of 2 gets a halo 5 lines wide at a quarter of the alpha, drawn first so that the
        // core lies over it.
        const int width = pass == 0 ? bolt.core * 2 + 1 : bolt.core;
        SDL_SetRenderDrawColor(renderer_, channel(p.color.r), channel(p.color.g), channel(p.color.b),
                               channel(pass == 0 ? alpha * 0.25f : alpha));
        for (int w = 0; w < width; ++w) {
            // Centres the lines on the bolt: a width of 5 gives offsets from -2 to 2, a width of 2
            // gives -0.5 and 0.5. The shift is sideways only.
            const float o = static_cast<float>(w) - static_cast<float>(width - 1) * 0.5f;
            if (whole) {
                SDL_FPoint line[n + 1];
                for (int i = 0; i <= n; ++i) line[i] = {bolt.points[i].x + o, bolt.points[i].y};
                SDL_RenderDrawLinesF(renderer_, line, n + 1);
            } else {
                for (int i = 0; i < n; ++i)
                    drawLine(clip, bolt.points[i].x + o, bolt.points[i].y, bolt.points[i + 1].x + o, bolt.points[i + 1].y);
            }
            drawLine(clip, bolt.branchFrom.x + o, bolt.branchFrom.y, bolt.branchTo.x + o, bolt.branchTo.y);
        }
    }
}

void Renderer::drawLine(const ClipRect& clip, float x0, float y0, float x1, float y1) {
    if (clipSegment(clip, x0, y0, x1, y1)) SDL_RenderDrawLineF(renderer_, x0, y0, x1, y1);
}

// The whole system counts as one item however many particles it has, even if all are too faint or
// small to show. An object without particles, or an item without a name, draws and counts nothing.
void Renderer::drawParticles(const DrawItem& item, const ParticleSystem& particles) {
    const auto* ps = particles.particlesOf(item.object->id());
    if (!ps || !item.name) return;
    const ParticleLook& look = particles.lookOf(item.object->id());
    const float ppu = mapping_.pixelsPerUnit();
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    for (const Particle& p : *ps) {
        const float alpha = p.currentAlpha(look);
        // An alpha of 0.004 is about one step of 255, and under 0.3 pixels there is next to
        // nothing to see, so both are dropped before any position or picture is worked out.
        if (alpha <= 0.004f) continue;
        const float size = p.currentSize(look) * ppu;
        if (size < 0.3f) continue;
        const Vec3 c = mapping_.toOutput({p.x, p.y, 0});
        if (look.shape == ParticleShape::Streak) {
            // A streak is a short line along its flight, a few one-pixel lines side by side.
            const StreakLine l = streakLine(p, c, size);
            // Half the size, rounded, from 1 to 4 lines: a size of 5 gives 3 lines, with offsets
            // -1, 0 and 1.
            const int lines = std::clamp(static_cast<int>(std::lround(size * 0.5f)), 1, 4);
            SDL_SetRenderDrawColor(renderer_, channel(p.color.r), channel(p.color.g), channel(p.color.b),
                                   channel(alpha));
            const ClipRect clip = lineClipRect(mapping_.box);
            for (int i = 0; i < lines; ++i) {
                const float o = static_cast<float>(i) - static_cast<float>(lines - 1) * 0.5f;
                // (-uy, ux) is the flight direction turned a quarter, so the lines lie side by
                // side across it: for a flight along x, they are stacked in y.
                drawLine(clip, l.x0 - l.uy * o, l.y0 + l.ux * o, l.x1 - l.uy * o, l.y1 + l.ux * o);
            }
            continue;
        }
        const ParticleSprite sprite = particleSprite(look, p, size);
        if (look.shape == ParticleShape::Bolt) {
            drawBolt(p, sprite, c, size, alpha);
            continue;
        }
        const int px = sprite.px;
        SDL_Texture* t = particleArt_.texture(sprite);
        if (!t) continue;
        tintTexture(t, {p.color.r, p.color.g, p.color.b, alpha});
        // The target has the sprite's own whole pixel size and a rounded corner: a 9-pixel sprite
        // centred at 100.3 starts at 95.8, drawn at 96.
        const SDL_Rect dst{static_cast<int>(std::lround(c.x - px * 0.5f)), static_cast<int>(std::lround(c.y - px * 0.5f)),
                           px, px};
        SDL_RenderCopy(renderer_, t, nullptr, &dst);
    }
    ++itemsDrawn_;
}

}  // namespace engine

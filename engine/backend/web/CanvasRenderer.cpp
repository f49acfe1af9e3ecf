/*
 * Turns a world into one flat array of floats, opcodes followed by their operands, and hands it to
 * the browser in a single lp_draw call per frame. The draw list is culled to the view and given to
 * the backdrop planner, whose callbacks append commands for each item; the bars around the view
 * and the advert panels follow. All of these work through the mapping and command list that draw()
 * resets first, so the item methods depend on it having set them. Names and run-time pictures are
 * sent over once and outlive the frame, referred to by number.
 */
#include "engine/backend/web/CanvasRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/ads/AdArt.h"
#include "engine/backend/web/Browser.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/media/Camera.h"
#include "engine/media/Picture.h"
#include "engine/render/OutputQuad.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ScreenLayout.h"
#include "engine/render/SizeLadder.h"

namespace engine {

namespace {
// The commands browser.js draws (lp_draw), each an opcode and its numbers.
enum Op : int {
    // These values are the format shared with browser.js, so a number changed here must change
    // there too. They travel as floats in the same array as their operands, which holds small
    // whole numbers exactly.
    Begin = 1, Art = 2, RunTimePicture = 3, Caption = 4, Dot = 5, Streak = 6, Box = 7, Label = 8, End = 9,
    BackdropBegin = 10, BackdropEnd = 11, FromBackdrop = 12, Bolt = 13, Disc = 14, Triangles = 15, ArtPart = 16, Prepare = 17,
    Around = 18
};

// Strings are handed to the browser once and named by number after that; past this many (captions
// whose text keeps changing) the table starts afresh.
constexpr std::size_t kMaxNames = 4096;
// Run-time pictures not drawn for this many frames are let go in the browser.
constexpr std::int64_t kKeepPictureFrames = 600;

// Colour channels travel as whole numbers from 0 to 255: 0.5 becomes 127.5 and is rounded to 128,
// and 1.2 is held at 255. Alpha goes through clamp01 instead and stays between 0 and 1.
float channel(float v) { return std::round(std::clamp(v, 0.f, 1.f) * 255.f); }
float clamp01(float v) { return std::clamp(v, 0.f, 1.f); }
}  // namespace

// Numbers are handed out densely from 0, the table's size before the insertion being the new id,
// which leaves -1 free to mean "no picture" in mesh().
int CanvasRenderer::nameId(const std::string& text) {
    auto it = names_.find(text);
    if (it != names_.end()) return it->second;
    if (names_.size() >= kMaxNames) {
        names_.clear();
        // After a restart the same ids stand for other texts, so what was checked under the old
        // ones no longer holds.
        artChecked_.clear();
    }
    const int id = static_cast<int>(names_.size());
    names_.emplace(text, id);
    lp_intern(id, text.c_str());
    return id;
}

int CanvasRenderer::artId(const std::string& name) {
    const int id = nameId(name);
    // The order of the tests matters: the insertion comes first, so the browser is asked once per
    // id. Warnings are remembered by name rather than id, so a missing file is not reported again
    // after the name table starts afresh.
    if (artChecked_.insert(id).second && !lp_art_known(id) && warnedArt_.insert(name).second)
        log_.warning("art \"" + name + "\" has no file under assets/art/: drawing a placeholder");
    return id;
}

// Pixels are sent only when the picture's id is not in the table; later draws just refresh
// `lastDrawn`, which holds off the sweep in draw(). New pixels under an id still in the table
// would therefore not reach the browser.
int CanvasRenderer::pictureSlot(const Picture& picture) {
    auto it = pictures_.find(picture.id);
    if (it == pictures_.end()) {
        PictureEntry e{nextPictureSlot_++, frames_};
        lp_picture(e.slot, picture.rgba.data(), picture.width, picture.height);
        it = pictures_.emplace(picture.id, e).first;
    }
    it->second.lastDrawn = frames_;
    return it->second.slot;
}

void CanvasRenderer::draw(const World& world, const ParticleSystem& ps, const AdOverlay& ads, int width, int height) {
    ++frames_;
    // The mapping has to be in place before the bounds are computed and the items are placed,
    // since both read it.
    mapping_.view = mainCamera(world);
    mapping_.box = ads.layout().view;
    itemsDrawn_ = 0;
    commands_.clear();
    backdropItems_ = 0;
    const Color bg = backgroundColour(world);
    // The uncut list is kept beside the culled one because the bars around the view show items
    // that inView() may have dropped.
    const std::vector<DrawItem> all = buildDrawList(world);
    const std::vector<DrawItem> list = inView(all);
    std::vector<OutputBounds> bounds;
    bounds.reserve(list.size());
    for (const DrawItem& d : list) bounds.push_back(boundsOf(d, mapping_, ps));

    // Translates the planner's decisions into commands. It holds references to the list and
    // particles of this call, so it must not outlive draw().
    struct Painter : BackdropPainter {
        CanvasRenderer& r;
        const std::vector<DrawItem>& list;
        const ParticleSystem& ps;
        Color bg;
        float width, height, sx, sy, sw, sh;
        // The view's rectangle is rounded to whole pixels once, so Begin and FromBackdrop name
        // exactly the same area. Items are still placed with the unrounded mapping.
        Painter(CanvasRenderer& r_, const std::vector<DrawItem>& l, const ParticleSystem& p, Color b, int w, int h)
            : r(r_), list(l), ps(p), bg(b), width(static_cast<float>(w)), height(static_cast<float>(h)),
              sx(std::round(r_.mapping_.box.x)), sy(std::round(r_.mapping_.box.y)), sw(std::round(r_.mapping_.box.width)),
              sh(std::round(r_.mapping_.box.height)) {}
        void background() override {
            r.put({Begin, width, height, sx, sy, sw, sh, channel(bg.r), channel(bg.g), channel(bg.b)});
        }
        void item(std::size_t i) override { r.item(list[i], ps); }
        void keep(std::size_t i) override { r.prepare(list[i]); }
        bool beginBackdrop() override {
            r.put({BackdropBegin, width, height});
            return true;
        }
        void endBackdrop() override { r.put({End, BackdropEnd}); }
        // The count is assigned, not added: items counted while a backdrop was being painted are
        // replaced by the number the copy stands for, so they are not counted twice.
        void copyBackdrop(std::size_t items) override {
            r.put({FromBackdrop, sx, sy, sw, sh});
            r.backdropItems_ = r.itemsDrawn_ = items;
        }
    } painter(*this, list, ps, bg, width, height);
    backdrop_.paint(backdrop_.plan(list, bounds, screenBounds(mapping_), FrameKey::of(width, height, mapping_, bg)),
                    painter);
    put({End});
    // The bars come after the End that closes the view, and the advert panels after the bars, so
    // the panels lie on top of both.
    drawAroundView(aroundView(all, mapping_, static_cast<float>(width)), bg, ps, width, height);
    adPanels(ads.pageBox(), ads.panels());
    lp_draw(commands_.data(), static_cast<int>(commands_.size()));
    // The sweep runs every 120 frames, so a picture goes 601 to 720 frames after its last draw.
    // One last drawn at frame 120 is exactly 600 old at frame 720, which is not enough, and is let
    // go at frame 840.
    if (frames_ % 120 == 0) {
        for (auto it = pictures_.begin(); it != pictures_.end();) {
            if (frames_ - it->second.lastDrawn > kKeepPictureFrames) {
                lp_picture_free(it->second.slot);
                it = pictures_.erase(it);
            } else {
                ++it;
            }
        }
    }
}

// A picture waiting off the screen has its raster made when its scene starts, for the moment it
// comes in (rasterising an SVG is the dearest thing a frame can do), as the desktop keeps its
// texture.
void CanvasRenderer::prepare(const DrawItem& d) {
    // A run-time picture is left out because its pixels are sent over ready made; only named art
    // has a raster to make.
    if ((d.kind != DrawItem::Kind::Sprite && d.kind != DrawItem::Kind::UiImage) || !d.name || d.picture) return;
    const SpriteQuad q = spriteQuad(d, mapping_);
    if (!q.visible) return;
    // The sizes go through the same ladder as in sprite(), so the raster asked for here has the
    // size the later draw will want. Nothing is drawn, so `itemsDrawn_` stays as it is.
    put({Prepare, static_cast<float>(artId(*d.name)), static_cast<float>(ladderSize(q.pictureWidth)),
         static_cast<float>(ladderSize(q.pictureHeight)), channel(d.tint.r), channel(d.tint.g), channel(d.tint.b)});
}

// Works on a mapping and list of its own, leaving those of the current frame alone, though the
// names it meets do enter the shared table.
bool CanvasRenderer::prepare(const World& scene, const Letterbox& view, double milliseconds) {
    PixelMapping m;
    m.view = mainCamera(scene);
    m.box = view;
    std::vector<float> list;
    // Hidden items are included so that a picture shown only later in the scene is readied as
    // well.
    for (const DrawItem& d : buildDrawList(scene, Hidden::Included)) {
        if ((d.kind != DrawItem::Kind::Sprite && d.kind != DrawItem::Kind::UiImage) || !d.name || d.picture) continue;
        const SpriteQuad q = spriteQuad(d, m);
        if (!q.visible) continue;
        // nameId, not artId: a name with no file warns when its scene draws it, not before.
        list.insert(list.end(), {static_cast<float>(Prepare), static_cast<float>(nameId(*d.name)),
                                 static_cast<float>(ladderSize(q.pictureWidth)), static_cast<float>(ladderSize(q.pictureHeight)),
                                 channel(d.tint.r), channel(d.tint.g), channel(d.tint.b)});
    }
    return lp_prepare(list.data(), static_cast<int>(list.size()), milliseconds) != 0;
}

void CanvasRenderer::item(const DrawItem& d, const ParticleSystem& ps) {
    switch (d.kind) {
        case DrawItem::Kind::Sprite:
        case DrawItem::Kind::UiImage: sprite(d); break;
        case DrawItem::Kind::Caption: caption(d); break;
        case DrawItem::Kind::Particles: particles(d, ps); break;
        case DrawItem::Kind::Mesh: mesh(d); break;
    }
}

// Writes a header of five numbers, then eight for each vertex. `world` tells whether positions are
// in world units and still need mapping, or are output pixels already.
void CanvasRenderer::triangles(const std::vector<TexturedVertex>& tris, int name, int rw, int rh, bool world) {
    if (tris.size() < 3) return;
    // Vertices that do not complete a triangle are dropped: eight give n = 6, so the command is 5
    // + 6 * 8 = 53 numbers long and agrees with the count in its header.
    const std::size_t n = tris.size() - tris.size() % 3;
    put({Triangles, static_cast<float>(name), static_cast<float>(rw), static_cast<float>(rh), static_cast<float>(n)});
    for (std::size_t i = 0; i < n; ++i) {
        const TexturedVertex& t = tris[i];
        const Vec3 p = world ? mapping_.toOutput(t.position) : t.position;
        put({p.x, p.y, t.uv.x, t.uv.y, channel(t.color.r), channel(t.color.g), channel(t.color.b), clamp01(t.color.a)});
    }
}

void CanvasRenderer::mesh(const DrawItem& item) {
    if (!item.mesh || !item.object) return;
    std::vector<TexturedVertex> tris = shadeMesh(*item.object, *item.mesh, item.tint);
    if (tris.empty()) return;
    // A mesh without a picture keeps -1 and a size of 0 by 0, leaving only its shaded vertex
    // colours.
    int name = -1, rw = 0, rh = 0;
    if (item.name) {
        // Wrapped round the mesh: about twice as wide as the mesh is drawn, as tall as it is.
        const float ppu = mapping_.pixelsPerUnit();
        // A mesh 3 units wide at 100 pixels a unit asks for 600 pixels before the ladder. The
        // limits keep a tiny or huge mesh between 16 and 2048.
        rw = ladderSize(std::clamp(item.width * ppu * 2, 16.f, 2048.f));
        rh = ladderSize(std::clamp(item.height * ppu, 16.f, 2048.f));
        name = artId(*item.name);
        if (item.offset.x != 0 || item.offset.y != 0) tris = wrapOffset(tris, item.offset);
    }
    triangles(tris, name, rw, rh, true);
    ++itemsDrawn_;
}

// Draws a picture whose content is moved within its frame and wraps round at the edges. Upright
// and unmirrored, it splits into plain rectangles; turned or mirrored, it goes as triangles with
// wrapped texture coordinates.
void CanvasRenderer::shifted(const DrawItem& item, const SpriteQuad& q, int name, int rw, int rh) {
    const Vec3 c = mapping_.toOutput(item.center);
    if (item.angle == 0 && item.scaleX > 0 && item.scaleY > 0) {
        // The source rectangle of each piece is in pixels of the rw by rh raster, the destination
        // in output pixels.
        for (const ShiftedPiece& p : shiftedPieces(c, q.pictureWidth, q.pictureHeight, item.offset, rw, rh))
            put({ArtPart, static_cast<float>(name), static_cast<float>(rw), static_cast<float>(rh),
                 static_cast<float>(p.srcX), static_cast<float>(p.srcY), static_cast<float>(p.srcW),
                 static_cast<float>(p.srcH), p.x, p.y, p.w, p.h, channel(item.tint.r), channel(item.tint.g),
                 channel(item.tint.b), clamp01(item.tint.a)});
        return;
    }
    // Built around a centre already mapped to the output, hence the `false`: mapping the vertices
    // again would misplace them.
    triangles(wrapOffset(pictureTriangles(c, q.pictureWidth, q.pictureHeight, item.angle, item.scaleX < 0,
                                          item.scaleY < 0, item.tint),
                         item.offset),
              name, rw, rh, false);
}

void CanvasRenderer::sprite(const DrawItem& item) {
    const SpriteQuad q = spriteQuad(item, mapping_);
    if (!q.visible) return;
    float op, id, rw, rh;
    // A run-time picture keeps its own pixel size and ignores the item's offset; named art takes a
    // size from the ladder and may be shifted.
    if (item.picture) {
        op = RunTimePicture;
        id = static_cast<float>(pictureSlot(*item.picture));
        rw = static_cast<float>(item.picture->width);
        rh = static_cast<float>(item.picture->height);
    } else {
        const int name = artId(*item.name);
        op = Art;
        id = static_cast<float>(name);
        rw = static_cast<float>(ladderSize(q.pictureWidth));
        rh = static_cast<float>(ladderSize(q.pictureHeight));
        if (item.offset.x != 0 || item.offset.y != 0) {
            shifted(item, q, name, static_cast<int>(rw), static_cast<int>(rh));
            ++itemsDrawn_;
            return;
        }
    }
    put({op, id, rw, rh, q.center.x, q.center.y, q.width, q.height, q.angle, q.flipX ? 1.f : 0.f,
         q.flipY ? 1.f : 0.f, q.shown, channel(item.tint.r), channel(item.tint.g), channel(item.tint.b),
         clamp01(item.tint.a)});
    ++itemsDrawn_;
}

void CanvasRenderer::caption(const DrawItem& item) {
    const CaptionQuad q = captionQuad(item, mapping_);
    if (!q.visible) return;
    // The text goes through nameId, as it names no art file to check. Each different text takes an
    // entry in the table, so a running counter fills it steadily.
    put({Caption, static_cast<float>(nameId(*item.name)), q.center.x, q.center.y, q.letterHeight, q.stretch, q.angle,
         channel(item.tint.r), channel(item.tint.g), channel(item.tint.b), clamp01(item.tint.a)});
    ++itemsDrawn_;
}

// However many particles it has, an emitter counts as one drawn item, even when each of them is
// skipped as too faint or too small.
void CanvasRenderer::particles(const DrawItem& item, const ParticleSystem& ps) {
    const auto* list = ps.particlesOf(item.object->id());
    if (!list || !item.name) return;
    const ParticleLook& look = ps.lookOf(item.object->id());
    const float ppu = mapping_.pixelsPerUnit();
    for (const Particle& p : *list) {
        const float alpha = p.currentAlpha(look);
        // An alpha of 0.004 is about one step in 255, too faint to show.
        if (alpha <= 0.004f) continue;
        const float size = p.currentSize(look) * ppu;
        if (size < 0.3f) continue;
        const Vec3 c = mapping_.toOutput({p.x, p.y, 0});
        const float r = channel(p.color.r), g = channel(p.color.g), bl = channel(p.color.b);
        if (look.shape == ParticleShape::Streak) {
            const StreakLine l = streakLine(p, c, size);
            // The line is half the particle's size thick, rounded and kept from 1 to 4 pixels:
            // size 5 gives 2.5 and so 3, while size 20 gives 10 and is cut to 4.
            put({Streak, l.x0, l.y0, l.x1, l.y1, std::clamp(std::round(size * 0.5f), 1.f, 4.f), r, g, bl, alpha});
            continue;
        }
        const ParticleSprite s = particleSprite(look, p, size);
        if (look.shape == ParticleShape::Bolt) {
            const BoltLine bolt = boltLine(p, c, size);
            // The points follow this header as bare pairs and the branch's two ends come last.
            // Their number is not sent, so the reader in browser.js has to know how many boltLine
            // makes.
            put({Bolt, static_cast<float>(s.px), r, g, bl, alpha, static_cast<float>(bolt.core)});
            for (const Vec3& v : bolt.points) put({v.x, v.y});
            put({bolt.branchFrom.x, bolt.branchFrom.y, bolt.branchTo.x, bolt.branchTo.y});
            continue;
        }
        const float shape = static_cast<float>(static_cast<int>(look.shape));
        // The shape is sent as its enumerator's number, which makes the order of ParticleShape
        // part of the format too.
        put({Dot, shape, c.x, c.y, static_cast<float>(s.px), r, g, bl, alpha,
             static_cast<float>(s.turn * kParticleTurnDegrees)});
    }
    ++itemsDrawn_;
}

// Around the view only the backdrop, each bar clipped on its own; the view's pixels are left alone.
void CanvasRenderer::drawAroundView(const std::vector<DrawItem>& around, Color bg, const ParticleSystem& ps, int width,
                                    int height) {
    // The count is put back afterwards, because the items in the bars are repeated for each bar
    // and would inflate the number for the view.
    const std::size_t drawn = itemsDrawn_;
    for (const OutputRect& bar : barsAround(mapping_.box, static_cast<float>(width), static_cast<float>(height))) {
        put({Around, bar.x, bar.y, bar.w, bar.h, channel(bg.r), channel(bg.g), channel(bg.b)});
        for (const DrawItem& d : around) item(d, ps);
        put({End});
    }
    itemsDrawn_ = drawn;
}

// Shapes are sent in the order adShapes gives them, so later ones cover earlier ones. Their
// colours go as AdColour holds them, without channel() or clamp01().
void CanvasRenderer::adPanels(const Letterbox& page, const AdPanels& ads) {
    for (const AdShape& s : adShapes(page, ads)) {
        const AdColour& c = s.colour;
        const float r = static_cast<float>(c.r), g = static_cast<float>(c.g), b = static_cast<float>(c.b),
                    a = static_cast<float>(c.a);
        switch (s.kind) {
            case AdShape::Kind::Box: put({Box, s.x, s.y, s.w, s.h, r, g, b, a, s.radius}); break;
            case AdShape::Kind::Disc: put({Disc, s.x, s.y, s.radius, r, g, b, a}); break;
            case AdShape::Kind::Label:
                // The cap turns a huge or infinite width limit into an ordinary finite number.
                put({Label, static_cast<float>(nameId(s.text)), s.x, s.y, s.h, s.centred ? 1.f : 0.f,
                     std::min(s.maxWidth, 1e7f), r, g, b, a});
                break;
        }
    }
}

}  // namespace engine

/*
 * Decides each frame which items can come from a picture of still items and drives the backend's
 * painter accordingly. boundsOf() and keyOf() reduce an item to the pixels it may touch and the
 * values that decide its look; plan() compares these with what the previous call remembered, and
 * paint() carries the plan out. The two share the cache's memory, so a plan has to be painted
 * before the next plan() replaces the remembered keys.
 */
#include "engine/render/Backdrop.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/media/Picture.h"
#include "engine/render/ParticleSystem.h"

namespace engine {

namespace {
// A colour channel as it is drawn: one of 256 steps, nothing beyond 0 and 1.
float asDrawn(float v) { return std::round(std::clamp(v, 0.f, 1.f) * 255.f); }
}  // namespace

OutputBounds boundsOf(const DrawItem& d, const PixelMapping& mapping, const ParticleSystem& particles) {
    const float ppu = mapping.pixelsPerUnit();
    constexpr float kMargin = 2;
    if (d.kind == DrawItem::Kind::Particles) {
        const auto* ps = particles.particlesOf(d.object->id());
        OutputBounds b;
        if (!ps) return b;  // nothing drawn: in nobody's way
        const ParticleLook& look = particles.lookOf(d.object->id());
        float grow = 0;
        for (const Particle& p : *ps) {
            const Vec3 c = mapping.toOutput({p.x, p.y, 0});
            // The largest reach found pads the whole box, which itself spans only the particles'
            // centres; an endSize below 1 does not shrink it.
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
    // The upright box round a turned rectangle: 100 by 20 pixels at 90 degrees gives ex = 10 + 2
    // and ey = 50 + 2.
    const float a = d.angle * kDegToRad;
    const float ex = std::fabs(w * 0.5f * std::cos(a)) + std::fabs(h * 0.5f * std::sin(a)) + kMargin;
    const float ey = std::fabs(w * 0.5f * std::sin(a)) + std::fabs(h * 0.5f * std::cos(a)) + kMargin;
    const Vec3 c = mapping.toOutput(d.center);
    return {c.x - ex, c.y - ey, c.x + ex, c.y + ey};
}

OutputBounds screenBounds(const PixelMapping& m) {
    // Origin and size are rounded apart, so the far edge is not the rounded sum: x = 10.4 and
    // width 20.4 end at 30, not 31.
    const float x = std::round(m.box.x), y = std::round(m.box.y);
    return {x, y, x + std::round(m.box.width), y + std::round(m.box.height)};
}

FrameKey FrameKey::of(int outputWidth, int outputHeight, const PixelMapping& m, Color bg) {
    return {outputWidth, outputHeight, m.view.position.x, m.view.position.y, m.view.orthoSize, bg.r, bg.g, bg.b};
}

BackdropCache::ItemKey BackdropCache::keyOf(const DrawItem& d) {
    ItemKey k;
    k.object = d.object ? d.object->id() : 0;
    k.kind = static_cast<int>(d.kind);
    k.name = (d.name ? std::hash<std::string>{}(*d.name) : 0) ^ d.look;
    if (d.picture) k.name ^= std::hash<std::uint64_t>{}(d.picture->id) * 31;
    // These are compared exactly, so the slightest move counts as a change, while a tint does so
    // only when a channel reaches another of its 256 steps.
    k.v = {d.center.x, d.center.y, d.angle, d.scaleX, d.scaleY, d.width, d.height,
           asDrawn(d.tint.r), asDrawn(d.tint.g), asDrawn(d.tint.b), asDrawn(d.tint.a), d.fill, d.offset.x, d.offset.y};
    return k;
}

BackdropCache::Plan BackdropCache::plan(const std::vector<DrawItem>& list, const std::vector<OutputBounds>& bounds,
                                        const OutputBounds& screen, const FrameKey& frame) {
    Plan plan;
    plan.inBackdrop.assign(list.size(), false);
    plan.offScreen.assign(list.size(), false);
    std::unordered_map<std::uint64_t, ItemKey> seen;
    seen.reserve(list.size());
    std::vector<ItemKey> stillKeys;
    std::vector<OutputBounds> changed;
    for (std::size_t i = 0; i < list.size(); ++i) {
        // Skipped items are not put in seen either, so one that comes back on screen counts as
        // changed for its first frame.
        if (!bounds[i].overlaps(screen)) {
            plan.offScreen[i] = true;
            continue;
        }
        const ItemKey k = keyOf(list[i]);
        const std::uint64_t id = k.object * 4 + static_cast<std::uint64_t>(k.kind);
        const auto before = lastSeen_.find(id);
        const bool same = frame == lastFrame_ && list[i].kind != DrawItem::Kind::Particles &&
                          before != lastSeen_.end() && before->second == k;
        seen.emplace(id, k);
        bool free = same;
        // A still item over something that changed must be drawn after it, so it cannot go into
        // the backdrop, which is laid down first. It then joins changed itself, so that still
        // items over it are held back too.
        for (std::size_t j = 0; free && j < changed.size(); ++j) free = !changed[j].overlaps(bounds[i]);
        if (free) {
            plan.still.push_back(i);
            stillKeys.push_back(k);
            plan.inBackdrop[i] = true;
        } else {
            changed.push_back(bounds[i]);
        }
    }
    if (plan.still.size() >= kMinItems) {
        // With nothing moving, the first frame only records keys, the second finds the still
        // items, the third builds the backdrop and the fourth reuses it.
        if (backdropValid_ && stillKeys == backdropKeys_ && frame == backdropFrame_) plan.use = Use::Reuse;
        // Still for a second frame running: worth drawing once into the backdrop.
        else if (stillKeys == lastStillKeys_) plan.use = Use::Build;
    }
    lastSeen_ = std::move(seen);
    lastStillKeys_ = std::move(stillKeys);
    lastFrame_ = frame;
    return plan;
}

void BackdropCache::built() {
    backdropKeys_ = lastStillKeys_;
    backdropFrame_ = lastFrame_;
    backdropValid_ = true;
}

void BackdropCache::paint(const Plan& plan, BackdropPainter& painter) {
    bool fromBackdrop = plan.use == Use::Reuse;
    // If the backend refuses, fromBackdrop stays false and the background and all on-screen items
    // are drawn directly.
    if (plan.use == Use::Build && painter.beginBackdrop()) {
        painter.background();
        for (std::size_t i : plan.still) painter.item(i);
        painter.endBackdrop();
        built();
        fromBackdrop = true;
    }
    if (fromBackdrop) painter.copyBackdrop(plan.still.size());
    else painter.background();
    // What the backdrop holds is kept as well as what is off the screen: its pictures are wanted
    // again as soon as something in front of them moves and the backdrop is drawn anew.
    const bool reused = plan.use == Use::Reuse;
    // On a build frame the still items were just drawn into the backdrop, so they are neither kept
    // nor drawn again here.
    for (std::size_t i = 0; i < plan.offScreen.size(); ++i) {
        if (plan.offScreen[i] || (reused && plan.inBackdrop[i])) painter.keep(i);
        else if (!fromBackdrop || !plan.inBackdrop[i]) painter.item(i);
    }
}

}  // namespace engine

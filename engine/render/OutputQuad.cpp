/*
 * Works out in output pixels, where y runs down, the geometry for sprites, captions, streaks,
 * bolts and shifted textures. Each function depends on its arguments alone and keeps nothing
 * between calls. Angles and velocities count y upwards, so their vertical part changes sign on the
 * way out. An offset texture takes one of two routes: shiftedPieces cuts an upright picture into
 * rectangles, while pictureTriangles prepares a turned or mirrored one for wrapOffset.
 */
#include "engine/render/OutputQuad.h"

#include <algorithm>
#include <cmath>

#include "engine/render/ParticleSystem.h"

namespace engine {

SpriteQuad spriteQuad(const DrawItem& item, const PixelMapping& mapping) {
    SpriteQuad q;
    const float ppu = mapping.pixelsPerUnit();
    q.pictureWidth = std::fabs(item.width * item.scaleX) * ppu;
    q.pictureHeight = std::fabs(item.height * item.scaleY) * ppu;
    q.visible = (item.name || item.picture) && q.pictureWidth >= 0.5f && q.pictureHeight >= 0.5f;
    q.center = mapping.toOutput(item.center);
    q.width = q.pictureWidth;
    q.height = q.pictureHeight;
    q.angle = item.angle;
    q.flipX = item.scaleX < 0;
    q.flipY = item.scaleY < 0;
    if (item.kind == DrawItem::Kind::UiImage && item.fill < 1) {
        // Filled from the left of the picture: keep the left part and move its centre there.
        const float fill = item.fill < 0 ? 0.f : item.fill;
        // Half of what is removed, since the centre moves half as far as the edge. With a picture
        // 100 wide and fill 0.25, cut is 37.5 and the width 25, so the part runs from -50 to -25
        // about the old centre.
        const float cut = (1 - fill) * q.pictureWidth * 0.5f;
        const float dir = q.flipX ? -1.f : 1.f;
        const float a = item.angle * kDegToRad;
        // The shift follows the picture's own turned axis; a picture flipped in x has its left on
        // the other side, hence dir.
        q.center.x -= cut * dir * std::cos(a);
        q.center.y += cut * dir * std::sin(a);
        q.width = q.pictureWidth * fill;
        q.shown = fill;
    }
    return q;
}

CaptionQuad captionQuad(const DrawItem& item, const PixelMapping& mapping) {
    CaptionQuad q;
    q.letterHeight = std::fabs(item.height * item.scaleY) * mapping.pixelsPerUnit();
    q.visible = item.name && q.letterHeight >= 2;
    // A zero scaleY is replaced by 1 only to avoid dividing by zero; the letter height is then 0,
    // so the caption is not visible anyway.
    q.stretch = std::fabs(item.scaleX / (item.scaleY == 0 ? 1 : item.scaleY));
    q.center = mapping.toOutput(item.center);
    q.angle = item.angle;
    return q;
}

StreakLine streakLine(const Particle& p, Vec3 c, float size) {
    StreakLine s;
    const float speed = std::hypot(p.vx, p.vy);
    // Below this speed the division would be by nearly zero, so a fixed vertical direction is
    // used.
    s.ux = speed > 1e-4f ? p.vx / speed : 0.f;
    s.uy = speed > 1e-4f ? -p.vy / speed : 1.f;
    const float half = size * 2;
    s.x0 = c.x - s.ux * half;
    s.y0 = c.y - s.uy * half;
    s.x1 = c.x + s.ux * half;
    s.y1 = c.y + s.uy * half;
    return s;
}

BoltLine boltLine(const Particle& p, Vec3 top, float size) {
    BoltLine b;
    constexpr int n = BoltLine::kSegments;
    const float length = size * 2, step = length / n;
    float x = top.x;
    for (int i = 0; i <= n; ++i) {
        // Rows are evenly spaced and only x wanders, by at most 0.55 of a step each time. Size 70
        // gives a step of 20 and eight points down to 140 below the top.
        b.points[i] = {x, top.y + step * static_cast<float>(i), 0};
        const float swing = std::sin(p.phase * 3.7f + static_cast<float>(i) * 2.3f);
        x += swing * step * 0.55f;
    }
    const float side = std::sin(p.phase) > 0 ? 1.f : -1.f;
    b.branchFrom = b.points[3];
    b.branchTo = {b.points[3].x + side * step * 1.2f, b.points[3].y + step * 1.4f, 0};
    b.core = std::clamp(static_cast<int>(std::lround(size * 0.035f)), 1, 5);
    return b;
}

std::vector<TexturedVertex> pictureTriangles(Vec3 c, float w, float h, float angle, bool flipX, bool flipY, Color k) {
    const float a = angle * kDegToRad;
    const float sx = flipX ? -1.f : 1.f, sy = flipY ? -1.f : 1.f;
    auto at = [&](float s, float t) {
        // (s, t) in [0, 1] across the picture, t upwards; output y runs down.
        const float dx = (s - 0.5f) * w * sx, dy = (t - 0.5f) * h * sy;
        return Vec3{c.x + dx * std::cos(a) - dy * std::sin(a), c.y - (dx * std::sin(a) + dy * std::cos(a)), 0};
    };
    const TexturedVertex bl{at(0, 0), k, {0, 0}}, tl{at(0, 1), k, {0, 1}}, tr{at(1, 1), k, {1, 1}}, br{at(1, 0), k, {1, 0}};
    return {bl, tl, tr, bl, tr, br};
}

std::vector<ShiftedPiece> shiftedPieces(Vec3 c, float w, float h, Vec2 offset, int textureW, int textureH) {
    std::vector<ShiftedPiece> pieces;
    if (textureW <= 0 || textureH <= 0) return pieces;
    // The cut falls on whole texels. For a 64-pixel texture and offset 0.25, cu is 16: columns 16
    // to 64 fill the first three quarters, and columns 0 to 16 the last. Rows count from the top,
    // hence 1 - offset.y below.
    const int cu = std::clamp(static_cast<int>(std::lround(offset.x * textureW)), 0, textureW);
    const int cv = std::clamp(static_cast<int>(std::lround((1 - offset.y) * textureH)), 0, textureH);
    const float x0 = c.x - w * 0.5f, y0 = c.y - h * 0.5f;
    const float splitX = x0 + w * static_cast<float>(textureW - cu) / static_cast<float>(textureW);
    const float splitY = y0 + h * static_cast<float>(textureH - cv) / static_cast<float>(textureH);
    struct Span {
        int src0, src1;
        float dst0, dst1;
    };
    const Span across[2] = {{cu, textureW, x0, splitX}, {0, cu, splitX, x0 + w}};
    const Span down[2] = {{cv, textureH, y0, splitY}, {0, cv, splitY, y0 + h}};
    for (const Span& a : across)
        for (const Span& d : down) {
            // A cut at the picture's edge leaves an empty span. With no offset, cu is 0 and cv is
            // textureH, so one whole piece remains.
            if (a.src1 <= a.src0 || d.src1 <= d.src0) continue;
            pieces.push_back({a.src0, d.src0, a.src1 - a.src0, d.src1 - d.src0, a.dst0, d.dst0, a.dst1 - a.dst0,
                              d.dst1 - d.dst0});
        }
    return pieces;
}

}  // namespace engine

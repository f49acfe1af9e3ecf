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
        const float cut = (1 - fill) * q.pictureWidth * 0.5f;
        const float dir = q.flipX ? -1.f : 1.f;
        const float a = item.angle * kDegToRad;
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
    q.stretch = std::fabs(item.scaleX / (item.scaleY == 0 ? 1 : item.scaleY));
    q.center = mapping.toOutput(item.center);
    q.angle = item.angle;
    return q;
}

StreakLine streakLine(const Particle& p, Vec3 c, float size) {
    StreakLine s;
    const float speed = std::hypot(p.vx, p.vy);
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

}  // namespace engine

#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/media/AudioSource.h"
#include "engine/media/Camera.h"
#include "engine/media/Path.h"
#include "engine/media/Sprite.h"
#include "engine/media/UiImage.h"

namespace engine {

namespace {
bool turnsOnlyAboutZ(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->parent()) {
        const Vec3 e = o->localEulerAngles();
        if (e.x != 0 || e.y != 0) return false;
    }
    return true;
}
}  // namespace

Placement2D placementOf(const GameObject& object) {
    Placement2D p;
    p.center = object.position();
    const Vec3 s = object.lossyScale();
    if (turnsOnlyAboutZ(object)) {
        p.angle = object.worldAngleZ();
        p.scaleX = s.x;
        p.scaleY = s.y;
        return p;
    }
    // A turn about x or y (a sprite flipped by a half turn about y, say) projects onto the screen
    // plane as a mirror or a squash: split the projected axes into a turn and two signed scales.
    const Mat3 r = object.worldRotation();
    const Vec3 ax = r * Vec3{s.x, 0, 0};
    const Vec3 ay = r * Vec3{0, s.y, 0};
    const float sx = std::hypot(ax.x, ax.y);
    if (sx <= 1e-9f) {
        p.angle = object.worldAngleZ();
        p.scaleX = 0;
        p.scaleY = ay.y;
        return p;
    }
    p.angle = std::atan2(ax.y, ax.x) * kRadToDeg;
    p.scaleX = sx;
    p.scaleY = (ax.x * ay.y - ay.x * ax.y) / sx;
    return p;
}

bool drawsBefore(const DrawItem& a, const DrawItem& b) {
    if (a.order != b.order) return a.order < b.order;
    if (a.z != b.z) return a.z > b.z;
    return a.sceneIndex < b.sceneIndex;
}

Color backgroundColour(const World& world) {
    for (GameObject* o : world.objects())
        if (auto* cam = o->get<Camera>(); cam && o->activeInHierarchy()) return cam->background;
    return Camera{}.background;
}

std::vector<DrawItem> buildDrawList(const World& world) {
    std::vector<DrawItem> items;
    int index = 0;
    for (GameObject* o : world.objects()) {
        ++index;
        const auto* sprite = o->get<Sprite>();
        const auto* image = o->get<UiImage>();
        const auto* emitter = o->get<ParticleEmitter>();
        const auto* caption = o->get<Caption>();
        if (!sprite && !image && !emitter && !caption) continue;
        if (!o->activeInHierarchy()) continue;
        const Placement2D p = placementOf(*o);
        auto add = [&](DrawItem::Kind kind, int order) -> DrawItem& {
            DrawItem& d = items.emplace_back();
            d.kind = kind;
            d.object = o;
            d.order = order;
            d.z = p.center.z;
            d.sceneIndex = index;
            d.center = p.center;
            d.angle = p.angle;
            d.scaleX = p.scaleX;
            d.scaleY = p.scaleY;
            return d;
        };
        if (sprite && sprite->tint.a > 0) {
            DrawItem& d = add(DrawItem::Kind::Sprite, sprite->order);
            d.width = sprite->size.x;
            d.height = sprite->size.y;
            d.tint = sprite->tint;
            d.name = &sprite->art;
            if (sprite->flipX) d.scaleX = -d.scaleX;
        }
        if (image && image->enabled && image->color.a > 0 && image->fill > 0) {
            DrawItem& d = add(DrawItem::Kind::UiImage, image->order);
            d.width = image->size.x;
            d.height = image->size.y;
            d.tint = image->color;
            d.fill = std::min(1.f, image->fill);
            d.name = &image->art;
            d.picture = image->picture.get();
        }
        if (emitter) {
            DrawItem& d = add(DrawItem::Kind::Particles, emitter->order);
            d.name = &emitter->effect;
        }
        if (caption && !caption->text.empty() && caption->color.a > 0) {
            DrawItem& d = add(DrawItem::Kind::Caption, caption->order);
            d.width = caption->size;
            d.height = caption->size;
            d.tint = caption->color;
            d.name = &caption->text;
        }
    }
    std::stable_sort(items.begin(), items.end(), drawsBefore);
    return items;
}

}  // namespace engine

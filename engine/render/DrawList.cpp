/*
 * Walks the world once, turns the parts of each object that are to be listed into flat draw items
 * and sorts them into drawing order. placementOf() reduces the object's transform to a centre, one
 * angle and two signed scales, shared by its parts except a mesh, which is placed by its box in
 * the world. The items point to the objects, their strings and their meshes instead of copying
 * them, so a list must not be used after those are changed or destroyed.
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/World.h"
#include "engine/media/Camera.h"
#include "engine/media/Caption.h"
#include "engine/media/Material.h"
#include "engine/media/Mesh.h"
#include "engine/media/ParticleEmitter.h"
#include "engine/media/Sprite.h"
#include "engine/media/UiImage.h"

namespace engine {

namespace {
Color times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

Vec2 wrapped(Vec2 v) { return {wrapUnit(v.x), wrapUnit(v.y)}; }

// The test is exact and covers the parents as well, since a tilted parent tilts the child; a
// single non-zero x or y angle sends placementOf() the longer way.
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
    // Where the object's scaled x and y axes land on the screen. For scale (2, 3) and a half turn
    // about y they are (-2, 0) and (0, 3), giving angle 180, scaleX 2 and scaleY -3, which is the
    // same picture as a mirror in x.
    const Vec3 ax = r * Vec3{s.x, 0, 0};
    const Vec3 ay = r * Vec3{0, s.y, 0};
    const float sx = std::hypot(ax.x, ax.y);
    // Seen edge-on, the x axis shrinks to a point: it has no direction to take an angle from, and
    // sx could not be divided by below.
    if (sx <= 1e-9f) {
        p.angle = object.worldAngleZ();
        p.scaleX = 0;
        p.scaleY = ay.y;
        return p;
    }
    p.angle = std::atan2(ax.y, ax.x) * kRadToDeg;
    p.scaleX = sx;
    // The cross product over sx is the height of the y axis measured square to the x axis,
    // negative when the pair is mirrored; any slant between them is dropped.
    p.scaleY = (ax.x * ay.y - ay.x * ax.y) / sx;
    return p;
}

bool drawsBefore(const DrawItem& a, const DrawItem& b) {
    if (a.order != b.order) return a.order < b.order;
    if (a.z != b.z) return a.z > b.z;
    return a.sceneIndex < b.sceneIndex;
}

Color backgroundColour(const World& world) {
    const Camera* cam = mainCameraPart(world);
    return cam ? cam->background : Camera{}.background;
}

std::vector<DrawItem> buildDrawList(const World& world, Hidden hidden) {
    const bool all = hidden == Hidden::Included;
    std::vector<DrawItem> items;
    int index = 0;
    world.forEachObject([&](const GameObject& object) {
        const GameObject* o = &object;
        ++index;
        const auto* sprite = o->get<Sprite>();
        const auto* image = o->get<UiImage>();
        const auto* emitter = o->get<ParticleEmitter>();
        const auto* caption = o->get<Caption>();
        const auto* mesh = o->get<MeshFilter>();
        if (!sprite && !image && !emitter && !caption && !mesh) return true;
        const bool active = o->activeInHierarchy();
        if (!all && !active) return true;
        // What shows now, and with `all` what could show later and has a picture to ready (an
        // image that waits for a picture made at run time has none yet).
        const auto listed = [&](bool shows, bool hasArt) { return (active && shows) || (all && hasArt); };
        const Placement2D p = placementOf(*o);
        // The returned reference points into items, so it is good only until the next add(), which
        // may move the vector's storage.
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
        if (sprite && listed(sprite->tint.a > 0 && (!sprite->material || sprite->material->color.a > 0), !sprite->art.empty())) {
            DrawItem& d = add(DrawItem::Kind::Sprite, sprite->order);
            d.width = sprite->size.x;
            d.height = sprite->size.y;
            d.tint = sprite->tint;
            d.name = &sprite->art;
            if (sprite->flipX) d.scaleX = -d.scaleX;
            if (sprite->material) {
                d.tint = times(d.tint, sprite->material->color);
                d.offset = wrapped(sprite->material->offset);
            }
        }
        if (mesh && mesh->sharedMesh && !mesh->sharedMesh->vertices.empty() && mesh->tint.a > 0 &&
            (!mesh->material || mesh->material->color.a > 0)) {
            DrawItem& d = add(DrawItem::Kind::Mesh, mesh->order);
            d.mesh = mesh->sharedMesh.get();
            d.tint = mesh->tint;
            if (mesh->material) {
                d.tint = times(d.tint, mesh->material->color);
                d.offset = wrapped(mesh->material->offset);
                if (!mesh->material->art.empty()) d.name = &mesh->material->art;
            }
            // Placed by the box round the mesh in the world.
            const MeshPlacement placement(*o);
            // The box starts inside out so that the first vertex sets both corners; the check for
            // empty vertices above guarantees there is one.
            Vec3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
            for (const Vec3& v : d.mesh->vertices) {
                const Vec3 w = placement.point(v);
                lo = {std::min(lo.x, w.x), std::min(lo.y, w.y), std::min(lo.z, w.z)};
                hi = {std::max(hi.x, w.x), std::max(hi.y, w.y), std::max(hi.z, w.z)};
            }
            // What else changes its look: another mesh or a change to it, a turn about x or y.
            std::size_t look = std::hash<const void*>{}(d.mesh) ^ (std::hash<std::uint64_t>{}(mesh->revision()) << 1);
            // Multiplying before each xor makes the order of the values count, so that the same
            // numbers in other places normally give another hash.
            for (float f : placement.rotation.m) look = look * 1000003u ^ std::hash<float>{}(f);
            for (float f : {placement.scale.x, placement.scale.y, placement.scale.z}) look = look * 1000003u ^ std::hash<float>{}(f);
            d.look = look;
            d.center = {(lo.x + hi.x) / 2, (lo.y + hi.y) / 2, p.center.z};
            d.width = hi.x - lo.x;
            d.height = hi.y - lo.y;
            // The box already includes turn and scale; keeping the object's own would apply them
            // twice in boundsOf().
            d.angle = 0;
            d.scaleX = d.scaleY = 1;
        }
        if (image && listed(image->enabled && image->color.a > 0 && image->fill > 0, !image->art.empty() || image->picture)) {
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
        if (caption && !caption->text.empty() && listed(caption->color.a > 0, true)) {
            DrawItem& d = add(DrawItem::Kind::Caption, caption->order);
            // Both hold the letter height; the width of the text is not worked out here, and
            // boundsOf() estimates it from the string's length.
            d.width = caption->size;
            d.height = caption->size;
            d.tint = caption->color;
            d.name = &caption->text;
        }
        return true;
    });
    // Parts of one object can tie on order, depth and index; the stable sort then keeps the order
    // they were added in: sprite, mesh, image, particles, caption.
    std::stable_sort(items.begin(), items.end(), drawsBefore);
    return items;
}

}  // namespace engine

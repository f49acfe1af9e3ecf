#include "engine/input/Picking.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "engine/core/World.h"
#include "engine/media/Sprite.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Volumes.h"

namespace engine {

namespace {
// Where the pointer's ray along +z meets the object's mesh collider, if it does.
std::optional<float> meshHitZ(const GameObject& o, const MeshCollider& c, float x, float y) {
    if (!c.enabled || !c.touchable || !c.sharedMesh) return std::nullopt;
    // Start the ray just in front of the mesh, so that the hit depth keeps its precision.
    float reach = 0;
    for (const Vec3& v : c.sharedMesh->vertices) reach = std::max(reach, v.length());
    const Vec3 s = o.lossyScale();
    reach *= std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
    const Vec3 origin{x, y, o.position().z - reach - 1};
    if (auto hit = raycast(o, c, origin, {0, 0, 1})) return hit->point.z;
    return std::nullopt;
}
}  // namespace

bool touchable(const GameObject& object) {
    if (object.destroyed()) return false;
    if (auto* v = object.get<BoxVolume>(); v && v->enabled) return true;
    auto* c = object.get<MeshCollider>();
    return c && c->enabled && c->sharedMesh;
}

GameObject* pick(World& world, float x, float y) {
    GameObject* best = nullptr;
    float bestZ = std::numeric_limits<float>::max();
    int bestOrder = std::numeric_limits<int>::min();
    // Every tap asks: no list of every object is made for it.
    world.forEachObject([&](GameObject& object) {
        GameObject* o = &object;
        if (!o->activeInHierarchy()) return true;
        std::optional<float> hitZ;
        if (auto* v = o->get<BoxVolume>(); v && v->enabled && v->touchable && containsPoint(*o, *v, x, y))
            hitZ = o->position().z;
        if (auto* c = o->get<MeshCollider>())
            if (auto z = meshHitZ(*o, *c, x, y); z && (!hitZ || *z < *hitZ)) hitZ = z;
        if (!hitZ) return true;
        const float z = *hitZ;
        const auto* sprite = o->get<Sprite>();
        const int order = sprite ? sprite->order : std::numeric_limits<int>::min();
        if (!best || z < bestZ || (z == bestZ && order > bestOrder)) {
            best = o;
            bestZ = z;
            bestOrder = order;
        }
        return true;
    });
    return best;
}

}  // namespace engine

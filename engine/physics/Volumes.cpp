#include "engine/physics/Volumes.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "engine/core/World.h"
#include "engine/media/Sprite.h"
#include "engine/physics/MeshCollider.h"

namespace engine {

WorldBox worldBox(const GameObject& object, const BoxVolume& volume) {
    const Vec3 s = object.lossyScale();
    const Vec3 half{std::fabs(volume.size.x * s.x) / 2, std::fabs(volume.size.y * s.y) / 2,
                    std::fabs(volume.size.z * s.z) / 2};
    const float a = object.worldAngleZ() * kDegToRad;
    const float c = std::fabs(std::cos(a)), sn = std::fabs(std::sin(a));
    const Vec3 centre = object.position() + object.worldRotation() * scaled(s, volume.center);
    const Vec3 ext{half.x * c + half.y * sn, half.x * sn + half.y * c, half.z};
    return {centre - ext, centre + ext};
}

bool containsPoint(const GameObject& object, const BoxVolume& volume, float x, float y) {
    const Vec3 s = object.lossyScale();
    const Vec3 centre = object.position() + object.worldRotation() * scaled(s, volume.center);
    const float a = -object.worldAngleZ() * kDegToRad;
    const float dx = x - centre.x, dy = y - centre.y;
    const float lx = dx * std::cos(a) - dy * std::sin(a);
    const float ly = dx * std::sin(a) + dy * std::cos(a);
    return std::fabs(lx) <= std::fabs(volume.size.x * s.x) / 2 && std::fabs(ly) <= std::fabs(volume.size.y * s.y) / 2;
}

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
    for (GameObject* o : world.objects()) {
        if (!o->activeInHierarchy()) continue;
        std::optional<float> hitZ;
        if (auto* v = o->get<BoxVolume>(); v && v->enabled && v->touchable && containsPoint(*o, *v, x, y))
            hitZ = o->position().z;
        if (auto* c = o->get<MeshCollider>())
            if (auto z = meshHitZ(*o, *c, x, y); z && (!hitZ || *z < *hitZ)) hitZ = z;
        if (!hitZ) continue;
        const float z = *hitZ;
        const auto* sprite = o->get<Sprite>();
        const int order = sprite ? sprite->order : std::numeric_limits<int>::min();
        if (!best || z < bestZ || (z == bestZ && order > bestOrder)) {
            best = o;
            bestZ = z;
            bestOrder = order;
        }
    }
    return best;
}

void TriggerSystem::run(float) {
    struct Entry {
        GameObject* o;
        BoxVolume* v;
        WorldBox box;
    };
    std::vector<Entry> live;
    for (GameObject* o : world_.objects()) {
        auto* v = o->get<BoxVolume>();
        if (v && v->enabled && o->activeInHierarchy()) live.push_back({o, v, worldBox(*o, *v)});
    }
    std::vector<Pair> now;
    std::vector<std::pair<GameObject*, GameObject*>> entries;
    // Only pairs with a trigger in them count, so each trigger is tested against every volume.
    for (std::size_t i = 0; i < live.size(); ++i) {
        const Entry& a = live[i];
        if (!a.v->isTrigger) continue;
        for (std::size_t j = 0; j < live.size(); ++j) {
            const Entry& b = live[j];
            if (i == j || a.v->is2D != b.v->is2D || (b.v->isTrigger && j < i)) continue;
            const bool overlap = a.box.min.x < b.box.max.x && b.box.min.x < a.box.max.x &&
                                 a.box.min.y < b.box.max.y && b.box.min.y < a.box.max.y &&
                                 (a.v->is2D || (a.box.min.z <= b.box.max.z && b.box.min.z <= a.box.max.z));
            if (!overlap) continue;
            Pair p{std::min(a.o->id(), b.o->id()), std::max(a.o->id(), b.o->id())};
            now.push_back(p);
            if (std::find(overlapping_.begin(), overlapping_.end(), p) == overlapping_.end()) {
                // Both sides hear of it in scene order, whichever is the trigger.
                if (i < j) entries.push_back({a.o, b.o});
                else entries.push_back({b.o, a.o});
            }
        }
    }
    overlapping_ = std::move(now);
    auto deliver = [](GameObject& to, GameObject& other) {
        if (to.destroyed() || other.destroyed()) return;
        const auto& cs = to.components();
        const std::size_t n = cs.size();
        for (std::size_t i = 0; i < n; ++i) {
            Component* c = cs[i].get();
            if (!c->removed() && c->started() && c->enabled()) c->triggerEnter(other);
        }
    };
    for (auto& [a, b] : entries) {
        deliver(*a, *b);
        deliver(*b, *a);
    }
}

void TriggerSystem::objectDestroyed(GameObject& object) {
    const auto id = object.id();
    overlapping_.erase(std::remove_if(overlapping_.begin(), overlapping_.end(),
                                      [id](const Pair& p) { return p.a == id || p.b == id; }),
                       overlapping_.end());
}

}  // namespace engine

#include "engine/physics/Volumes.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/World.h"
#include "engine/media/Sprite.h"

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

GameObject* pick(World& world, float x, float y) {
    GameObject* best = nullptr;
    float bestZ = std::numeric_limits<float>::max();
    int bestOrder = std::numeric_limits<int>::min();
    for (GameObject* o : world.objects()) {
        auto* v = o->get<BoxVolume>();
        if (!v || !v->enabled || !v->touchable || !o->activeInHierarchy()) continue;
        if (!containsPoint(*o, *v, x, y)) continue;
        const float z = o->position().z;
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
            if (!c->removed() && c->started()) c->triggerEnter(other);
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

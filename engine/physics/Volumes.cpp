#include "engine/physics/Volumes.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/core/World.h"
#include "engine/media/Sprite.h"

namespace engine {

namespace {

// The parts of a volume's world box that rotation and scale decide: the half extents of the box
// turned about z, and where its centre sits from the object's position.
void frameParts(const GameObject& object, const BoxVolume& volume, Vec3& offset, Vec3& extent) {
    const Vec3 s = object.lossyScale();
    const Vec3 half{std::fabs(volume.size.x * s.x) / 2, std::fabs(volume.size.y * s.y) / 2,
                    std::fabs(volume.size.z * s.z) / 2};
    const float a = object.worldAngleZ() * kDegToRad;
    const float c = std::fabs(std::cos(a)), sn = std::fabs(std::sin(a));
    offset = object.worldRotation() * scaled(s, volume.center);
    extent = {half.x * c + half.y * sn, half.x * sn + half.y * c, half.z};
}

bool sameBits(const Vec3& a, const Vec3& b) { return std::memcmp(&a, &b, sizeof(Vec3)) == 0; }

}  // namespace

WorldBox worldBox(const GameObject& object, const BoxVolume& volume) {
    Vec3 offset, ext;
    frameParts(object, volume, offset, ext);
    const Vec3 centre = object.position() + offset;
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

namespace {

// The unordered pairs of object ids that overlapped, each marked with the number of the last
// pass that saw it: one look-up a pair a pass tells whether it overlapped at the pass before and
// marks it for this one. Open addressing; ids are never 0, so a 0 marks a free place. Pairs not
// seen for a pass are dead and go when the table is rebuilt.
class PairTable {
public:
    // Marks the pair as seen by pass `now`; whether the pass before saw it too.
    bool touch(std::uint64_t a, std::uint64_t b, std::uint64_t now) {
        if ((used_ + 1) * 2 > places_.size()) rebuild(now);
        const std::size_t mask = places_.size() - 1;
        for (std::size_t i = hash(a, b) & mask;; i = (i + 1) & mask) {
            Place& p = places_[i];
            if (p.a == 0) {
                p = {a, b, now};
                ++used_;
                return false;
            }
            if (p.a == a && p.b == b) {
                const bool before = p.pass + 1 == now;
                p.pass = now;
                return before;
            }
        }
    }

private:
    struct Place {
        std::uint64_t a = 0, b = 0, pass = 0;
    };
    static std::size_t hash(std::uint64_t a, std::uint64_t b) {
        std::uint64_t h = (a ^ (b * 0x9E3779B97F4A7C15ull)) * 0xBF58476D1CE4E5B9ull;
        return static_cast<std::size_t>(h ^ (h >> 31));
    }
    void rebuild(std::uint64_t now) {
        std::vector<Place> old = std::move(places_);
        std::size_t alive = 0;
        for (const Place& p : old) alive += p.a != 0 && p.pass + 1 >= now;
        std::size_t size = 16;
        while (size < alive * 4 + 4) size *= 2;
        places_.assign(size, Place{});
        used_ = 0;
        const std::size_t mask = size - 1;
        for (const Place& p : old) {
            if (p.a == 0 || p.pass + 1 < now) continue;
            std::size_t i = hash(p.a, p.b) & mask;
            while (places_[i].a != 0) i = (i + 1) & mask;
            places_[i] = p;
            ++used_;
        }
    }
    std::vector<Place> places_;
    std::size_t used_ = 0;
};

// A box that covers more cells than this (or whose corners are not finite numbers) is not put in
// the grid: it is tested against every volume of the other side instead.
constexpr double kMostCells = 16;
constexpr double kFarthestCell = 1e9;

}  // namespace

struct TriggerSystem::Impl {
    struct Live {
        GameObject* object;
        std::uint64_t id;
        float min[3], max[3];
        std::int32_t x0, y0, x1, y1;  // the cells it covers, when it is not big
        bool trigger, flat, big;
    };
    struct Cell {
        std::int32_t x, y;
        std::uint32_t trigger;  // index into live
    };
    struct Entry {
        std::uint32_t trigger, other;  // indices into live: the order of delivery
    };

    std::vector<Live> live;
    std::vector<std::uint32_t> smallTriggers, bigTriggers, bigVolumes;
    std::vector<std::uint32_t> bucketStart, next;
    std::vector<Cell> cells, sorted;
    std::vector<Entry> entries;
    PairTable pairs;
    std::uint64_t passNumber = 1;
    float cellSize = 1;

    static std::size_t bucketOf(std::int32_t x, std::int32_t y, std::size_t mask) {
        std::uint64_t h = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32) | static_cast<std::uint32_t>(y);
        h *= 0x9E3779B97F4A7C15ull;
        return static_cast<std::size_t>(h >> 32) & mask;
    }

    static void refreshBox(GameObject& o, BoxVolume& v) {
        BoxVolume::BoxCache& c = v.cache_;
        bool moved = !c.boxKnown || c.positionVersion != o.positionVersion();
        if (!c.frameKnown || c.frameVersion != o.frameVersion() || !sameBits(c.center, v.center) ||
            !sameBits(c.size, v.size)) {
            frameParts(o, v, c.offset, c.extent);
            c.frameVersion = o.frameVersion();
            c.center = v.center;
            c.size = v.size;
            c.frameKnown = true;
            moved = true;
        }
        if (!moved) return;
        const Vec3 centre = o.position() + c.offset;
        const Vec3 lo = centre - c.extent, hi = centre + c.extent;
        c.min[0] = lo.x, c.min[1] = lo.y, c.min[2] = lo.z;
        c.max[0] = hi.x, c.max[1] = hi.y, c.max[2] = hi.z;
        c.positionVersion = o.positionVersion();
        c.boxKnown = true;
    }

    static bool overlap(const Live& a, const Live& b) {
        return a.min[0] < b.max[0] && b.min[0] < a.max[0] && a.min[1] < b.max[1] && b.min[1] < a.max[1] &&
               (a.flat || (a.min[2] <= b.max[2] && b.min[2] <= a.max[2]));
    }

    // The trigger `t` and the volume `v` (a trigger too, or not) overlap: note the pair, and an
    // entry when it did not overlap at the last pass. Of two triggers, `t` is the earlier.
    void found(std::uint32_t t, std::uint32_t v) {
        const std::uint64_t a = live[t].id, b = live[v].id;
        if (!pairs.touch(std::min(a, b), std::max(a, b), passNumber)) entries.push_back({t, v});
    }

    // Whether (t, v) is the pair's own order: of two triggers the earlier one is `t`.
    bool canonical(std::uint32_t t, std::uint32_t v) const { return !live[v].trigger || t < v; }

    void test(std::uint32_t t, std::uint32_t v) {
        if (t == v || !canonical(t, v)) return;
        const Live& a = live[t];
        const Live& b = live[v];
        if (a.flat != b.flat || !overlap(a, b)) return;
        found(t, v);
    }

    void place(Live& e) {
        const double inv = 1.0 / cellSize;
        const double fx0 = std::floor(e.min[0] * inv), fy0 = std::floor(e.min[1] * inv);
        const double fx1 = std::floor(e.max[0] * inv), fy1 = std::floor(e.max[1] * inv);
        // NaN fails every comparison, so a box with one is big.
        const bool inRange = fx0 >= -kFarthestCell && fy0 >= -kFarthestCell && fx1 <= kFarthestCell &&
                             fy1 <= kFarthestCell && fx1 >= fx0 && fy1 >= fy0;
        e.big = !inRange || (fx1 - fx0 + 1) * (fy1 - fy0 + 1) > kMostCells;
        if (e.big) return;
        e.x0 = static_cast<std::int32_t>(fx0), e.y0 = static_cast<std::int32_t>(fy0);
        e.x1 = static_cast<std::int32_t>(fx1), e.y1 = static_cast<std::int32_t>(fy1);
    }

    std::int32_t cellOf(float v) const { return static_cast<std::int32_t>(std::floor(v * (1.0 / cellSize))); }

    void pass(World& world) {
        live.clear();
        entries.clear();
        smallTriggers.clear();
        bigTriggers.clear();
        bigVolumes.clear();
        bool anyTrigger = false;
        world.forEachObject([&](GameObject& o) {
            if (auto* v = o.get<BoxVolume>(); v && v->enabled && v->isTrigger && o.activeInHierarchy()) anyTrigger = true;
            return !anyTrigger;
        });
        ++passNumber;  // what the last pass saw and this one does not see has ended
        if (!anyTrigger) return;

        double extentSum = 0;
        std::size_t finiteCount = 0;
        world.forEachObject([&](GameObject& o) {
            auto* v = o.get<BoxVolume>();
            if (!v || !v->enabled || !o.activeInHierarchy()) return true;
            refreshBox(o, *v);
            Live e{};
            e.object = &o;
            e.id = o.id();
            std::copy(v->cache_.min, v->cache_.min + 3, e.min);
            std::copy(v->cache_.max, v->cache_.max + 3, e.max);
            e.trigger = v->isTrigger;
            e.flat = v->is2D;
            const double w = static_cast<double>(e.max[0]) - e.min[0], h = static_cast<double>(e.max[1]) - e.min[1];
            if (std::isfinite(w) && std::isfinite(h)) {
                extentSum += std::max(w, h);
                ++finiteCount;
            }
            live.push_back(e);
            return true;
        });
        // Cells about as big as a volume: each covers a few cells and meets the triggers in them.
        const double mean = finiteCount ? extentSum / static_cast<double>(finiteCount) : 1;
        cellSize = mean > 1e-6 && mean < 1e30 ? static_cast<float>(mean) : 1.f;

        const auto n = static_cast<std::uint32_t>(live.size());
        cells.clear();
        for (std::uint32_t i = 0; i < n; ++i) {
            Live& e = live[i];
            place(e);
            if (e.big) {
                bigVolumes.push_back(i);
                if (e.trigger) bigTriggers.push_back(i);
            } else if (e.trigger) {
                smallTriggers.push_back(i);
                for (std::int32_t y = e.y0; y <= e.y1; ++y)
                    for (std::int32_t x = e.x0; x <= e.x1; ++x) cells.push_back({x, y, i});
            }
        }

        // The triggers' cells, sorted into buckets by a hash of the cell.
        std::size_t buckets = 16;
        while (buckets < cells.size() * 2) buckets *= 2;
        const std::size_t mask = buckets - 1;
        bucketStart.assign(buckets + 1, 0);
        for (const Cell& c : cells) ++bucketStart[bucketOf(c.x, c.y, mask) + 1];
        for (std::size_t b = 0; b < buckets; ++b) bucketStart[b + 1] += bucketStart[b];
        sorted.resize(cells.size());
        next.assign(bucketStart.begin(), bucketStart.end() - 1);
        for (const Cell& c : cells) sorted[next[bucketOf(c.x, c.y, mask)]++] = c;

        // Each pair is looked at in one way only: a big trigger against every volume, a big volume
        // against every trigger that is not big, and the rest in the cell where their overlap begins.
        for (std::uint32_t t : bigTriggers)
            for (std::uint32_t v = 0; v < n; ++v) test(t, v);
        for (std::uint32_t v : bigVolumes)
            for (std::uint32_t t : smallTriggers) test(t, v);
        if (!cells.empty())
            for (std::uint32_t v = 0; v < n; ++v) {
                const Live& b = live[v];
                if (b.big) continue;
                for (std::int32_t y = b.y0; y <= b.y1; ++y)
                    for (std::int32_t x = b.x0; x <= b.x1; ++x) {
                        const std::size_t bucket = bucketOf(x, y, mask);
                        for (std::uint32_t k = bucketStart[bucket]; k < bucketStart[bucket + 1]; ++k) {
                            const Cell& c = sorted[k];
                            if (c.x != x || c.y != y) continue;
                            const std::uint32_t t = c.trigger;
                            if (t == v || !canonical(t, v)) continue;
                            const Live& a = live[t];
                            if (a.flat != b.flat || !overlap(a, b)) continue;
                            // Both cover the cell of the corner where their overlap begins; only
                            // there is the pair taken.
                            if (cellOf(std::max(a.min[0], b.min[0])) != x || cellOf(std::max(a.min[1], b.min[1])) != y)
                                continue;
                            found(t, v);
                        }
                    }
            }
        std::sort(entries.begin(), entries.end(), [](const Entry& p, const Entry& q) {
            return p.trigger != q.trigger ? p.trigger < q.trigger : p.other < q.other;
        });
    }
};

TriggerSystem::TriggerSystem(World& world) : world_(world), impl_(std::make_unique<Impl>()) {}

TriggerSystem::~TriggerSystem() = default;

void TriggerSystem::run(float) {
    Impl& m = *impl_;
    m.pass(world_);
    if (m.entries.empty()) return;
    // Handlers may add objects and volumes; what they are told of was settled before the first.
    std::vector<std::pair<GameObject*, GameObject*>> told;
    told.reserve(m.entries.size());
    for (const Impl::Entry& e : m.entries) {
        GameObject* a = m.live[e.trigger].object;
        GameObject* b = m.live[e.other].object;
        if (e.other < e.trigger) std::swap(a, b);
        told.push_back({a, b});
    }
    auto deliver = [](GameObject& to, GameObject& other) {
        if (to.destroyed() || other.destroyed()) return;
        const auto& cs = to.components();
        const std::size_t n = cs.size();
        for (std::size_t i = 0; i < n; ++i) {
            Component* c = cs[i].get();
            if (!c->removed() && c->started()) c->triggerEnter(other);
        }
    };
    for (auto& [a, b] : told) {
        deliver(*a, *b);
        deliver(*b, *a);
    }
}

}  // namespace engine

#include "engine/physics/Volumes.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>

#include "engine/core/World.h"
#include "engine/media/Sprite.h"
#include "engine/physics/MeshCollider.h"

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

namespace {

// The pairs that overlapped at one pass: for each object slot (the index part of an id), the ids
// of the objects in higher slots it overlapped. Built once a pass by counting, and read in about
// the order it is built in, so it stays in the cache.
class PartnerLists {
public:
    void clear() {
        records_.clear();
        highestSlot_ = 0;
    }
    // A pair is listed once, under the object of the lower slot, and looked for there.
    void add(std::uint64_t a, std::uint64_t b) {
        if (slotOf(b) < slotOf(a)) std::swap(a, b);
        records_.push_back({a, b});
        highestSlot_ = std::max(highestSlot_, slotOf(a));
    }
    // Sorts what was added into lists, for `pass`.
    void build(std::uint64_t pass) {
        pass_ = pass;
        const std::size_t slots = records_.empty() ? 0 : highestSlot_ + 1;
        start_.assign(slots + 1, 0);
        owner_.assign(slots, 0);
        for (const Record& r : records_) ++start_[slotOf(r.self) + 1];
        for (std::size_t i = 0; i < slots; ++i) start_[i + 1] += start_[i];
        partners_.resize(records_.size());
        next_.assign(start_.begin(), start_.end() - (slots ? 1 : 0));
        for (const Record& r : records_) {
            const std::uint32_t slot = slotOf(r.self);
            owner_[slot] = r.self;
            partners_[next_[slot]++] = r.other;
        }
    }
    // Whether the lists were built for `pass` and the two overlapped then.
    bool had(std::uint64_t self, std::uint64_t other, std::uint64_t pass) const {
        if (slotOf(other) < slotOf(self)) std::swap(self, other);
        const std::uint32_t slot = slotOf(self);
        if (pass_ != pass || slot >= owner_.size() || owner_[slot] != self) return false;
        for (std::uint32_t i = start_[slot], end = start_[slot + 1]; i < end; ++i)
            if (partners_[i] == other) return true;
        return false;
    }
    void swap(PartnerLists& o) {
        records_.swap(o.records_);
        start_.swap(o.start_);
        owner_.swap(o.owner_);
        partners_.swap(o.partners_);
        std::swap(pass_, o.pass_);
        std::swap(highestSlot_, o.highestSlot_);
    }

private:
    struct Record {
        std::uint64_t self, other;
    };
    static std::uint32_t slotOf(std::uint64_t id) { return static_cast<std::uint32_t>(id & 0xffffffffu); }
    std::vector<Record> records_;
    std::vector<std::uint32_t> start_, next_;
    std::vector<std::uint64_t> owner_, partners_;
    std::uint64_t pass_ = 0;
    std::uint32_t highestSlot_ = 0;
};

// A box that covers more cells than this (or whose corners are not finite numbers) is not put in
// the grid: it is tested against every volume of the other side instead.
constexpr std::int64_t kMostCells = 16;

}  // namespace

struct TriggerSystem::Impl {
    struct Live {
        GameObject* object;
        std::uint64_t id, order;  // the object's id and its place in scene order
        float min[3], max[3];
        std::int32_t x0, y0, x1, y1;  // the cells it covers, when it is not big
        bool trigger, flat, big;
    };
    struct Cell {
        std::int32_t x, y;
        std::uint32_t trigger;  // index into live
    };
    struct Entry {
        std::uint64_t triggerOrder, otherOrder;  // the order of delivery
        std::uint32_t trigger, other;            // indices into live
    };

    std::vector<Live> live;
    std::vector<std::uint32_t> smallTriggers, bigTriggers, bigVolumes;
    std::vector<std::uint32_t> bucketStart, next;
    std::vector<Cell> cells, sorted;
    std::vector<Entry> entries;
    PartnerLists before, now;  // the pairs of the last pass and of this one
    std::uint64_t passNumber = 1;
    // The grid: dense, one bucket a cell over the triggers' cells when that is not much more than
    // the cells they cover; else a hash of the cell.
    bool dense = false;
    std::int32_t gridX = 0, gridY = 0, gridWidth = 0, gridHeight = 0;
    std::size_t mask = 0;
    float inverseCell = 1;

    // The bucket of a cell; -1 for a cell outside the dense grid, where no trigger is.
    std::ptrdiff_t bucketOf(std::int32_t x, std::int32_t y) const {
        if (dense) {
            const std::int64_t dx = static_cast<std::int64_t>(x) - gridX, dy = static_cast<std::int64_t>(y) - gridY;
            if (dx < 0 || dy < 0 || dx >= gridWidth || dy >= gridHeight) return -1;
            return static_cast<std::ptrdiff_t>(dy * gridWidth + dx);
        }
        std::uint64_t h = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32) | static_cast<std::uint32_t>(y);
        h *= 0x9E3779B97F4A7C15ull;
        return static_cast<std::ptrdiff_t>((h >> 32) & mask);
    }

    // The cell a coordinate falls in; only for coordinates already known to be in range.
    std::int32_t cellOf(float v) const {
        const float q = v * inverseCell;
        const auto i = static_cast<std::int32_t>(q);
        return q < static_cast<float>(i) ? i - 1 : i;
    }

    static bool overlap(const Live& a, const Live& b) {
        return a.min[0] < b.max[0] && b.min[0] < a.max[0] && a.min[1] < b.max[1] && b.min[1] < a.max[1] &&
               (a.flat || (a.min[2] <= b.max[2] && b.min[2] <= a.max[2]));
    }

    // Whether (t, v) is the pair's own order: of two triggers the earlier in the scene is `t`.
    bool canonical(std::uint32_t t, std::uint32_t v) const { return !live[v].trigger || live[t].order < live[v].order; }

    // The trigger `t` and the volume `v` overlap: the pair is marked for this pass, and is an
    // entry when the pass before did not see it.
    void found(std::uint32_t t, std::uint32_t v) {
        const Live& a = live[t];
        const Live& b = live[v];
        now.add(a.id, b.id);
        if (!before.had(a.id, b.id, passNumber - 1)) entries.push_back({a.order, b.order, t, v});
    }

    void test(std::uint32_t t, std::uint32_t v) {
        if (t == v || !canonical(t, v)) return;
        const Live& a = live[t];
        const Live& b = live[v];
        if (a.flat != b.flat || !overlap(a, b)) return;
        found(t, v);
    }

    // The box of an enabled volume on an active object: the extent and the centre's offset are
    // worked out again only when the object turned or was scaled, or the volume changed.
    static void measure(GameObject& o, BoxVolume& v, Live& e) {
        BoxVolume::BoxCache& c = v.cache_;
        if (!c.known) {
            c.id = o.id();
            c.order = o.sceneOrder();
        }
        if (!c.known || c.frameVersion != o.frameVersion() || !sameBits(c.center, v.center) || !sameBits(c.size, v.size)) {
            frameParts(o, v, c.offset, c.extent);
            c.frameVersion = o.frameVersion();
            c.center = v.center;
            c.size = v.size;
            c.known = true;
        }
        const Vec3 centre = o.position() + c.offset;
        const Vec3 lo = centre - c.extent, hi = centre + c.extent;
        e.object = &o;
        e.id = c.id;
        e.order = c.order;
        e.min[0] = lo.x, e.min[1] = lo.y, e.min[2] = lo.z;
        e.max[0] = hi.x, e.max[1] = hi.y, e.max[2] = hi.z;
        e.trigger = v.isTrigger;
        e.flat = v.is2D;
    }

    void place(Live& e) const {
        // Compared in float before any conversion: NaN fails every comparison, so a box with one
        // is big, and so is one too far out for a cell number.
        constexpr float kFar = 1e9f;
        const float x0 = e.min[0] * inverseCell, y0 = e.min[1] * inverseCell;
        const float x1 = e.max[0] * inverseCell, y1 = e.max[1] * inverseCell;
        if (!(x0 >= -kFar && y0 >= -kFar && x1 <= kFar && y1 <= kFar)) {
            e.big = true;
            return;
        }
        e.x0 = cellOf(e.min[0]), e.y0 = cellOf(e.min[1]);
        e.x1 = cellOf(e.max[0]), e.y1 = cellOf(e.max[1]);
        e.big = (static_cast<std::int64_t>(e.x1) - e.x0 + 1) * (static_cast<std::int64_t>(e.y1) - e.y0 + 1) > kMostCells;
    }

    void gather(World& world) {
        live.clear();
        const std::vector<Part*>& volumes = world.partsOf(PartKind::Volume);
        const std::size_t n = volumes.size();
        double extentSum = 0;
        std::size_t finiteCount = 0;
        // The volumes and their objects lie all over memory: ask for them well ahead. A step is a
        // few nanoseconds and a line from memory about a hundred, and the object's address is
        // known only once its volume has come in.
        constexpr std::size_t kAhead = 64;
        for (std::size_t i = 0; i < n; ++i) {
            if (i + kAhead < n) {
                const char* ahead = reinterpret_cast<const char*>(volumes[i + kAhead]);
                __builtin_prefetch(ahead);
                __builtin_prefetch(ahead + 64);
            }
            if (i + kAhead / 2 < n) __builtin_prefetch(&volumes[i + kAhead / 2]->object());
            auto* v = static_cast<BoxVolume*>(volumes[i]);
            if (v->removed() || !v->enabled) continue;
            GameObject& o = v->object();
            if (o.destroyed() || !o.activeInHierarchy()) continue;
            live.emplace_back();
            Live& e = live.back();
            measure(o, *v, e);
            const float w = e.max[0] - e.min[0], h = e.max[1] - e.min[1];
            if (std::isfinite(w) && std::isfinite(h)) {
                extentSum += std::max(w, h);
                ++finiteCount;
            }
        }
        // Cells about as big as a volume: each covers a few cells and meets the triggers in them.
        const double mean = finiteCount ? extentSum / static_cast<double>(finiteCount) : 1;
        inverseCell = mean > 1e-6 && mean < 1e30 ? static_cast<float>(1 / mean) : 1.f;
    }

    static bool anyTrigger(World& world) {
        // The volume's own flags first: its object is read only for an enabled trigger, so a scene
        // without triggers reads nothing but its volumes.
        const std::vector<Part*>& volumes = world.partsOf(PartKind::Volume);
        const std::size_t n = volumes.size();
        constexpr std::size_t kAhead = 16;
        for (std::size_t i = 0; i < n; ++i) {
            if (i + kAhead < n) __builtin_prefetch(volumes[i + kAhead]);
            auto* v = static_cast<BoxVolume*>(volumes[i]);
            if (!v->isTrigger || !v->enabled || v->removed()) continue;
            if (!v->object().destroyed() && v->object().activeInHierarchy()) return true;
        }
        return false;
    }

    void pass(World& world) {
        entries.clear();
        ++passNumber;  // what the last pass saw and this one does not see has ended
        if (!anyTrigger(world)) return;
        gather(world);
        now.clear();

        const auto n = static_cast<std::uint32_t>(live.size());
        smallTriggers.clear();
        bigTriggers.clear();
        bigVolumes.clear();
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

        // The triggers' cells, sorted into buckets.
        std::int32_t x0 = 0, y0 = 0, x1 = -1, y1 = -1;
        for (std::size_t k = 0; k < cells.size(); ++k) {
            const Cell& c = cells[k];
            if (k == 0 || c.x < x0) x0 = c.x;
            if (k == 0 || c.y < y0) y0 = c.y;
            if (k == 0 || c.x > x1) x1 = c.x;
            if (k == 0 || c.y > y1) y1 = c.y;
        }
        const std::int64_t area = (static_cast<std::int64_t>(x1) - x0 + 1) * (static_cast<std::int64_t>(y1) - y0 + 1);
        std::size_t buckets = 16;
        dense = area <= static_cast<std::int64_t>(std::max<std::size_t>(256, cells.size() * 4));
        if (dense) {
            gridX = x0, gridY = y0;
            gridWidth = x1 - x0 + 1, gridHeight = y1 - y0 + 1;
            buckets = static_cast<std::size_t>(std::max<std::int64_t>(area, 1));
        } else {
            while (buckets < cells.size() * 2) buckets *= 2;
            mask = buckets - 1;
        }
        bucketStart.assign(buckets + 1, 0);
        for (const Cell& c : cells) ++bucketStart[static_cast<std::size_t>(bucketOf(c.x, c.y)) + 1];
        for (std::size_t b = 0; b < buckets; ++b) bucketStart[b + 1] += bucketStart[b];
        sorted.resize(cells.size());
        next.assign(bucketStart.begin(), bucketStart.end() - 1);
        for (const Cell& c : cells) sorted[next[static_cast<std::size_t>(bucketOf(c.x, c.y))]++] = c;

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
                        const std::ptrdiff_t bucket = bucketOf(x, y);
                        if (bucket < 0) continue;
                        const auto b0 = static_cast<std::size_t>(bucket);
                        for (std::uint32_t k = bucketStart[b0], end = bucketStart[b0 + 1]; k < end; ++k) {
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
        now.build(passNumber);
        before.swap(now);
        std::sort(entries.begin(), entries.end(), [](const Entry& p, const Entry& q) {
            return p.triggerOrder != q.triggerOrder ? p.triggerOrder < q.triggerOrder : p.otherOrder < q.otherOrder;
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
        if (e.otherOrder < e.triggerOrder) std::swap(a, b);
        told.push_back({a, b});
    }
    auto deliver = [](GameObject& to, GameObject& other) {
        if (to.destroyed() || other.destroyed()) return;
        const auto& cs = to.components();
        const std::size_t n = cs.size();
        for (std::size_t i = 0; i < n; ++i) {
            Component* c = cs[i].get();
            if (!c->removed() && c->started() && c->enabled()) c->triggerEnter(other);
        }
    };
    for (auto& [a, b] : told) {
        deliver(*a, *b);
        deliver(*b, *a);
    }
}

}  // namespace engine

#include "engine/physics/TriggerSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/Volumes.h"

namespace engine {

namespace {
bool sameBits(const Vec3& a, const Vec3& b) { return std::memcmp(&a, &b, sizeof(Vec3)) == 0; }
}  // namespace

namespace {

constexpr std::uint32_t kNoList = UINT32_MAX;

// The pairs that overlapped at one pass, listed under each pair's trigger (of two triggers, the
// earlier in the scene): one list a trigger, of its partners' object ids, in the order the pass
// found them. That is the order of the world's volumes, which the next pass walks in again, so it
// finds a trigger's partners in the order of its last list.
class PairLists {
public:
    // A new pass, with one list for each trigger of it (their object ids, in the pass's order).
    void reset(std::uint64_t pass) {
        pass_ = pass;
        owner_.clear();
        pairList_.clear();
        pairPartner_.clear();
    }
    void addList(std::uint64_t owner) { owner_.push_back(owner); }
    std::size_t pairCount() const { return pairList_.size(); }
    void add(std::uint32_t list, std::uint64_t partner) {
        pairList_.push_back(list);
        pairPartner_.push_back(partner);
    }
    // Sorts what was added into the lists, keeping the order it was found in.
    void build() {
        const std::size_t lists = owner_.size();
        start_.assign(lists + 1, 0);
        for (std::uint32_t l : pairList_) ++start_[l + 1];
        for (std::size_t i = 0; i < lists; ++i) start_[i + 1] += start_[i];
        next_.assign(start_.begin(), start_.end() - 1);
        partners_.resize(pairList_.size());
        for (std::size_t i = 0; i < pairList_.size(); ++i) partners_[next_[pairList_[i]]++] = pairPartner_[i];
    }
    std::uint64_t pass() const { return pass_; }
    // Whether `list` is the list of the object `owner`.
    bool owns(std::uint32_t list, std::uint64_t owner) const { return list < owner_.size() && owner_[list] == owner; }
    std::uint32_t first(std::uint32_t list) const { return start_[list]; }
    std::uint32_t end(std::uint32_t list) const { return start_[list + 1]; }
    std::uint64_t partner(std::uint32_t i) const { return partners_[i]; }
    // Where `partner` is in the list, or kNoList.
    std::uint32_t find(std::uint32_t list, std::uint64_t partner) const {
        for (std::uint32_t i = start_[list], e = start_[list + 1]; i < e; ++i)
            if (partners_[i] == partner) return i;
        return kNoList;
    }
    void swap(PairLists& o) {
        std::swap(pass_, o.pass_);
        owner_.swap(o.owner_);
        start_.swap(o.start_);
        next_.swap(o.next_);
        partners_.swap(o.partners_);
        pairList_.swap(o.pairList_);
        pairPartner_.swap(o.pairPartner_);
    }

private:
    std::uint64_t pass_ = 0;
    std::vector<std::uint64_t> owner_;
    std::vector<std::uint32_t> start_, next_;
    std::vector<std::uint64_t> partners_;
    // The pairs as they were found: the list and the partner.
    std::vector<std::uint32_t> pairList_;
    std::vector<std::uint64_t> pairPartner_;
};

// A box that covers more cells than this (or whose corners are not finite numbers) is not put in
// the grid: it is tested against every volume of the other side instead.
constexpr std::int64_t kMostCells = 16;

// frameParts for an object that neither it nor a parent turned at all: the scaled centre and half
// the scaled size, which is what the turned sum comes to there, without the sine, the cosine and
// the matrix. False, leaving the parts alone, for a turned object or numbers that are not finite
// (where the sum would make NaN of an infinity).
bool scaledParts(const GameObject& object, const BoxVolume& volume, Vec3& offset, Vec3& extent) {
    if (!object.unturned()) return false;
    const Vec3 s = object.lossyScale();
    const Vec3 o = scaled(s, volume.center);
    const Vec3 e{std::fabs(volume.size.x * s.x) / 2, std::fabs(volume.size.y * s.y) / 2, std::fabs(volume.size.z * s.z) / 2};
    if (!std::isfinite(o.x + o.y + o.z + e.x + e.y + e.z)) return false;
    offset = o;
    extent = e;
    return true;
}

// The parts of a volume whose object was turned or scaled. Out of line: the trigger pass's loop
// mostly meets objects that only move, and measured slower with this inside it.
[[gnu::noinline]] void transformedParts(const GameObject& object, const BoxVolume& volume, Vec3& offset, Vec3& extent) {
    if (!scaledParts(object, volume, offset, extent)) frameParts(object, volume, offset, extent);
}

}  // namespace

struct TriggerSystem::Impl {
    // The cells a box that is not big covers.
    struct CellRange {
        std::int32_t x0, y0, x1, y1;
    };
    // The world box of an enabled volume on an active object, as the pass works it out.
    struct Box {
        float min[3], max[3];
        bool flat;
    };
    // An enabled trigger volume on an active object, this pass, in scene order.
    struct Trigger {
        Box box;
        CellRange cells;          // when it is not big
        std::uint64_t id, order;  // the object's id and its place in scene order
        std::uint32_t volume;     // its index in the world's list of volumes
        // Its list of the last pass (kNoList: none), and where in it the next partner is looked
        // for first.
        std::uint32_t last, cursor;
        bool big;
    };
    struct Cell {
        std::int32_t x, y;
        std::uint32_t trigger;  // index into triggers
    };
    struct Entry {
        std::uint64_t triggerOrder, otherOrder;  // the order of delivery
        std::uint32_t trigger, other;            // indices into the world's list of volumes
    };

    // What is kept of the world box of a volume whose object was turned or scaled (its own
    // rotation or scale, or a parent's): the turned extent and the offset of the centre from the
    // object's position, with what they were worked out from (the object's counter of turns and
    // scalings, the volume's own centre and size). An object that only moves keeps them. A volume
    // finds its record by the index it keeps; the record says whose it is, so a new volume never
    // takes an old one's.
    struct BoxRecord {
        const BoxVolume* volume;
        std::uint64_t frameVersion;
        Vec3 center, size, offset, extent;
    };
    std::vector<BoxRecord> boxes;
    std::vector<Trigger> triggers;
    std::vector<std::uint32_t> smallTriggers, bigTriggers;
    std::vector<std::uint32_t> bucketStart, next;
    std::vector<Cell> cells, sorted;
    std::vector<Entry> entries;
    PairLists before, now;  // the pairs of the last pass and of this one
    // Pairs past this many in one pass are not looked at (the game's scenes have a few dozen);
    // `full` when this pass met the bound, `toldFull` once its fault line is written.
    static constexpr std::size_t kMaxPairs = 100000;
    bool full = false, toldFull = false;
    // For each object slot (the index part of an id), its list of the pass that last had it as a
    // trigger: of this pass once the triggers are collected, else of the last (checked against the
    // lists' owners, so an older one or another object's is never taken).
    std::vector<std::uint32_t> listOfSlot;
    std::uint64_t passNumber = 1;
    // The grid: dense, one bucket a cell over the triggers' cells when that is not much more than
    // the cells they cover; else a hash of the cell.
    bool dense = false;
    std::int32_t gridX = 0, gridY = 0, gridWidth = 0, gridHeight = 0;
    std::size_t mask = 0;
    float inverseCell = 1;
    // The mean size of the volumes the last pass measured (0: none yet), for this pass's cells.
    double lastMeanExtent = 0;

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

    static bool overlap(const Box& a, const Box& b) {
        return a.min[0] < b.max[0] && b.min[0] < a.max[0] && a.min[1] < b.max[1] && b.min[1] < a.max[1] &&
               (a.flat || (a.min[2] <= b.max[2] && b.min[2] <= a.max[2]));
    }

    // The box of an enabled volume on an active object. An object never turned nor scaled, nor
    // put below a parent, has its volume's centre as the offset and half its size as the extent
    // (for finite ones: the general sum would turn an infinite size into NaN). Otherwise the
    // extent and the offset are worked out again only when the object turned or was scaled, or
    // the volume changed: from the scale alone while neither it nor a parent is turned.
    void measure(const GameObject& o, BoxVolume& v, Box& e) {
        Vec3 offset, extent;
        if (o.frameVersion() == 0 && std::isfinite(v.center.x + v.center.y + v.center.z + v.size.x + v.size.y + v.size.z)) {
            offset = v.center;
            extent = {std::fabs(v.size.x) / 2, std::fabs(v.size.y) / 2, std::fabs(v.size.z) / 2};
        } else {
            const bool fresh = v.boxRecord_ >= boxes.size() || boxes[v.boxRecord_].volume != &v;
            if (fresh) {
                v.boxRecord_ = static_cast<std::uint32_t>(boxes.size());
                boxes.push_back({&v, 0, {}, {}, {}, {}});
            }
            BoxRecord& c = boxes[v.boxRecord_];
            if (fresh || c.frameVersion != o.frameVersion() || !sameBits(c.center, v.center) || !sameBits(c.size, v.size)) {
                transformedParts(o, v, c.offset, c.extent);
                c.frameVersion = o.frameVersion();
                c.center = v.center;
                c.size = v.size;
            }
            offset = c.offset;
            extent = c.extent;
        }
        const Vec3 centre = o.position() + offset;
        const Vec3 lo = centre - extent, hi = centre + extent;
        e.min[0] = lo.x, e.min[1] = lo.y, e.min[2] = lo.z;
        e.max[0] = hi.x, e.max[1] = hi.y, e.max[2] = hi.z;
        e.flat = v.is2D;
    }

    // Whether a box is big (covers more than kMostCells cells, or is not finite), and if not the
    // cells it covers.
    bool big(const Box& e, CellRange& r) const {
        // Compared in float before any conversion: NaN fails every comparison, so a box with one
        // is big, and so is one too far out for a cell number.
        constexpr float kFar = 1e9f;
        const float x0 = e.min[0] * inverseCell, y0 = e.min[1] * inverseCell;
        const float x1 = e.max[0] * inverseCell, y1 = e.max[1] * inverseCell;
        if (!(x0 >= -kFar && y0 >= -kFar && x1 <= kFar && y1 <= kFar)) return true;
        r = {cellOf(e.min[0]), cellOf(e.min[1]), cellOf(e.max[0]), cellOf(e.max[1])};
        return (static_cast<std::int64_t>(r.x1) - r.x0 + 1) * (static_cast<std::int64_t>(r.y1) - r.y0 + 1) > kMostCells;
    }

    // Adds the box's larger side to `sum` when it is a finite number; says whether it was.
    static bool addSpan(const Box& b, double& sum) {
        const float w = b.max[0] - b.min[0], h = b.max[1] - b.min[1];
        if (!std::isfinite(w) || !std::isfinite(h)) return false;
        sum += std::max(w, h);
        return true;
    }

    static bool liveVolume(const BoxVolume& v) {
        return !v.removed() && v.enabled && !v.object().destroyed() && v.object().activeInHierarchy();
    }

    // The enabled triggers on active objects, with their boxes, in scene order. The volume's own
    // flags are read first: its object only for an enabled trigger.
    void collectTriggers(const std::vector<Part*>& volumes) {
        triggers.clear();
        const std::size_t n = volumes.size();
        double extentSum = 0;
        std::size_t finiteCount = 0;
        for (std::size_t i = 0; i < n; ++i) {
            auto* v = static_cast<BoxVolume*>(volumes[i]);
            if (!v->isTrigger || !liveVolume(*v)) continue;
            GameObject& o = v->object();
            Trigger& t = triggers.emplace_back();
            measure(o, *v, t.box);
            t.id = o.id();
            t.order = o.sceneOrder();
            t.volume = static_cast<std::uint32_t>(i);
            if (addSpan(t.box, extentSum)) ++finiteCount;
            t.last = lastListOf(t.id);
            t.cursor = t.last == kNoList ? 0 : before.first(t.last);
            const std::uint32_t slot = o.ref().index;
            if (slot >= listOfSlot.size()) listOfSlot.resize(slot + 1, kNoList);
            listOfSlot[slot] = static_cast<std::uint32_t>(triggers.size() - 1);
            now.addList(t.id);
        }
        // Cells about as big as a volume, so that each covers a few and meets the triggers in
        // them: the volumes' mean size of the last pass, or at the first the triggers'.
        const double mean = lastMeanExtent > 0 ? lastMeanExtent : finiteCount ? extentSum / static_cast<double>(finiteCount) : 1;
        inverseCell = mean > 1e-6 && mean < 1e30 ? static_cast<float>(1 / mean) : 1.f;
    }

    // The triggers' cells, sorted into buckets.
    void buildGrid() {
        smallTriggers.clear();
        bigTriggers.clear();
        cells.clear();
        for (std::uint32_t i = 0; i < triggers.size(); ++i) {
            Trigger& t = triggers[i];
            t.big = big(t.box, t.cells);
            if (t.big) {
                bigTriggers.push_back(i);
                continue;
            }
            smallTriggers.push_back(i);
            for (std::int32_t y = t.cells.y0; y <= t.cells.y1; ++y)
                for (std::int32_t x = t.cells.x0; x <= t.cells.x1; ++x) cells.push_back({x, y, i});
        }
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
    }

    // One volume of this pass, as the pair tests see it; its object's id and place in scene order
    // are read only when it overlaps a trigger.
    struct Other {
        const GameObject* object;
        Box box;
        std::uint32_t volume;
        const Trigger* asTrigger;  // the volume's own entry when it is a trigger too
    };

    // The trigger `t` and the volume `v` overlap: the pair is marked for this pass, and is an
    // entry when the pass before did not see it.
    void found(Trigger& t, const Other& v) {
        // The one bound on a pass: a scene of thousands of overlapping triggers would cost the
        // square of their number every frame.
        if (now.pairCount() >= kMaxPairs) {
            full = true;
            return;
        }
        const std::uint64_t id = v.object->id();
        now.add(static_cast<std::uint32_t>(&t - triggers.data()), id);
        if (!seenBefore(t, id, v)) entries.push_back({t.order, v.object->sceneOrder(), t.volume, v.volume});
    }

    // Whether the last pass had the pair: in the trigger's list (most often just where the last
    // partner found was), or in the other one's, when it was the pair's trigger then.
    bool seenBefore(Trigger& t, std::uint64_t id, const Other& v) {
        if (t.last != kNoList) {
            if (t.cursor < before.end(t.last) && before.partner(t.cursor) == id) {
                ++t.cursor;
                return true;
            }
            if (const std::uint32_t at = before.find(t.last, id); at != kNoList) {
                t.cursor = at + 1;
                return true;
            }
        }
        const std::uint32_t other = v.asTrigger ? v.asTrigger->last : lastListOf(id);
        return other != kNoList && before.find(other, t.id) != kNoList;
    }

    // The last pass's list of the object `id` (kNoList: it was no trigger then). For a trigger of
    // this pass, only until its own slot is written.
    std::uint32_t lastListOf(std::uint64_t id) const {
        const auto slot = static_cast<std::uint32_t>(id);  // the index part of an id
        return slot < listOfSlot.size() && before.owns(listOfSlot[slot], id) ? listOfSlot[slot] : kNoList;
    }

    // Whether the trigger and the volume overlap, in the pair's own order only: of two triggers
    // the earlier in the scene is the trigger (so a trigger never meets itself).
    bool meets(const Trigger& t, const Other& v) const {
        if (v.asTrigger && !(t.order < v.asTrigger->order)) return false;
        return t.box.flat == v.box.flat && overlap(t.box, v.box);
    }

    // Every pair of a volume with the triggers is looked at in one way only: a big trigger against
    // every volume, a big volume against every trigger that is not big, and the rest in the cell
    // where their overlap begins.
    [[gnu::always_inline]] void testVolume(const Other& v) {
        if (full) return;
        for (std::uint32_t k : bigTriggers)
            if (meets(triggers[k], v)) found(triggers[k], v);
        CellRange r;
        if (big(v.box, r)) {
            for (std::uint32_t k : smallTriggers)
                if (meets(triggers[k], v)) found(triggers[k], v);
            return;
        }
        if (cells.empty()) return;
        const Box& b = v.box;
        for (std::int32_t y = r.y0; y <= r.y1; ++y)
            for (std::int32_t x = r.x0; x <= r.x1; ++x) {
                const std::ptrdiff_t bucket = bucketOf(x, y);
                if (bucket < 0) continue;
                const auto b0 = static_cast<std::size_t>(bucket);
                for (std::uint32_t k = bucketStart[b0], end = bucketStart[b0 + 1]; k < end; ++k) {
                    const Cell& c = sorted[k];
                    if (c.x != x || c.y != y) continue;
                    Trigger& t = triggers[c.trigger];
                    if (!meets(t, v)) continue;
                    // Both cover the cell of the corner where their overlap begins; only there is
                    // the pair taken.
                    if (cellOf(std::max(t.box.min[0], b.min[0])) != x || cellOf(std::max(t.box.min[1], b.min[1])) != y)
                        continue;
                    found(t, v);
                }
            }
    }

    void pass(World& world) {
        entries.clear();
        full = false;
        ++passNumber;  // what the last pass saw and this one does not see has ended
        const std::vector<Part*>& volumes = world.partsOf(PartKind::Volume);
        const std::size_t n = volumes.size();
        // Records of volumes since removed pile up as scenes come and go: past twice the volumes
        // there are, start again (each turned volume then works its box out once more).
        if (boxes.size() > 2 * n + 64) boxes.clear();
        // The last pass's lists count only if it was the pass just before (a pass with no trigger
        // keeps none).
        if (before.pass() != passNumber - 1) before.reset(0);
        now.reset(passNumber);
        collectTriggers(volumes);
        if (triggers.empty()) return;
        buildGrid();

        // Every volume in turn: its box is worked out and at once tested against the grid, so no
        // list of every volume's box is written and read again.
        double extentSum = 0;
        std::size_t finiteCount = 0;
        std::size_t nextTrigger = 0;
        for (std::size_t i = 0; i < n; ++i) {
            auto* bv = static_cast<BoxVolume*>(volumes[i]);
            if (!liveVolume(*bv)) continue;
            Other v;
            v.object = &bv->object();
            v.volume = static_cast<std::uint32_t>(i);
            v.asTrigger = nullptr;
            if (nextTrigger < triggers.size() && triggers[nextTrigger].volume == i) {
                const Trigger& t = triggers[nextTrigger++];
                v.asTrigger = &t;
                v.box = t.box;
            } else {
                measure(*v.object, *bv, v.box);
            }
            if (addSpan(v.box, extentSum)) ++finiteCount;
            testVolume(v);
        }
        if (full && !toldFull) {
            toldFull = true;
            world.fault("more than " + std::to_string(kMaxPairs) +
                        " overlapping pairs of a trigger and a volume at once; the pairs past that are not looked at");
        }
        lastMeanExtent = finiteCount ? extentSum / static_cast<double>(finiteCount) : 0;
        now.build();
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
    const std::vector<Part*>& volumes = world_.partsOf(PartKind::Volume);
    // Handlers may add objects and volumes; what they are told of was settled before the first.
    std::vector<std::pair<GameObject*, GameObject*>> told;
    told.reserve(m.entries.size());
    for (const Impl::Entry& e : m.entries) {
        GameObject* a = &volumes[e.trigger]->object();
        GameObject* b = &volumes[e.other]->object();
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

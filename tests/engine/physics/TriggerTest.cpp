// Trigger entries: reported once to both sides when two enabled volumes begin to overlap, and
// delivered after the pass so a handler may disable volumes or destroy objects.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/physics/Volumes.h"
#include "engine/runtime/Engine.h"

using namespace engine;

namespace {

struct Zone : Component {
    static constexpr const char* kTypeName = "Zone";
    std::vector<std::string>* log = nullptr;
    bool destroyOther = false;
    void triggerEnter(GameObject& other) override {
        log->push_back(object().name() + "<" + other.name());
        if (destroyOther) world().destroy(other);
    }
};

struct TriggerTest : ::testing::Test {
    ComponentRegistry registry;
    Engine engine{registry};
    World& world = engine.world();
    std::vector<std::string> log;
    GameObject& box(const std::string& name, Vec3 at, bool trigger) {
        auto& o = world.createObject(name);
        o.setPosition(at);
        auto& v = o.add<BoxVolume>();
        v.isTrigger = trigger;
        o.addComponent<Zone>().log = &log;
        return o;
    }
    void frame() { world.frame(1.0 / 60); }
};

TEST_F(TriggerTest, EntryIsReportedOnceToBothSides) {
    box("zone", {0, 0, 0}, true);
    auto& tool = box("tool", {3, 0, 0}, false);
    frame();
    tool.setPosition({0.5f, 0, 0});
    frame();
    frame();
    EXPECT_EQ(log, (std::vector<std::string>{"zone<tool", "tool<zone"}));
    tool.setPosition({3, 0, 0});  // leaving and coming back is a new entry
    frame();
    tool.setPosition({0, 0, 0});
    frame();
    EXPECT_EQ(log.size(), 4u);
}

TEST_F(TriggerTest, ADisabledComponentHearsNoEntry) {
    auto& zone = box("zone", {0, 0, 0}, true);
    auto& tool = box("tool", {3, 0, 0}, false);
    frame();
    zone.getComponent<Zone>()->setEnabled(false);
    tool.setPosition({0.5f, 0, 0});
    frame();
    EXPECT_EQ(log, (std::vector<std::string>{"tool<zone"}));
}

TEST_F(TriggerTest, DisabledVolumesTouchingEdgesAndTwoSolidVolumesGiveNoEntry) {
    auto& zone = box("zone", {0, 0, 0}, true);
    zone.get<BoxVolume>()->enabled = false;
    box("a", {0.2f, 0, 0}, false);
    box("b", {0.4f, 0, 0}, false);  // a and b overlap, but neither is a trigger
    frame();
    EXPECT_TRUE(log.empty());
    zone.get<BoxVolume>()->enabled = true;
    zone.setPosition({-0.8f, 0, 0});  // its right edge touches a's left edge exactly
    box("c", {-1.0f, 0, 5}, false);  // overlaps in x and y, far in z
    frame();
    EXPECT_TRUE(log.empty());
}

TEST_F(TriggerTest, AHandlerThatDestroysTheOtherObjectIsSafe) {
    auto& zone = box("zone", {0, 0, 0}, true);
    zone.getComponent<Zone>()->destroyOther = true;
    box("seed", {0.1f, 0, 0}, false);
    box("seed2", {-0.1f, 0, 0}, false);
    frame();
    frame();
    EXPECT_EQ(world.find("seed"), nullptr);
    EXPECT_EQ(world.find("seed2"), nullptr);
    // seed's own handler is not called after the zone destroyed it
    EXPECT_EQ(std::count(log.begin(), log.end(), "seed<zone"), 0);
}

TEST_F(TriggerTest, ATurnedVolumeKeepsItsOwnBoxAfterManyVolumesCameAndWent) {
    // What the pass keeps of turned volumes' boxes is started again once most of those volumes
    // are gone. Then the turned bar must not be given the box of another volume that was turned
    // as often and has the same size: lying flat, it would reach "side" and leave "above".
    auto bar = [&](const std::string& name, Vec3 at, float angle, bool trigger) -> GameObject& {
        auto& o = box(name, at, trigger);
        o.get<BoxVolume>()->size = {4, 0.2f, 1};
        o.setEulerAngles({0, 0, angle});
        return o;
    };
    std::vector<GameObject*> flat;
    for (int i = 0; i < 5; ++i) {
        flat.push_back(&bar("flat" + std::to_string(i), {100.f + 10 * i, 0, 0}, 0, true));
        flat.back()->get<BoxVolume>()->enabled = false;
    }
    bar("bar", {0, 0, 0}, 90, true);
    box("above", {0, 1.5f, 0}, false).get<BoxVolume>()->size = {0.2f, 0.2f, 1};
    box("side", {1.5f, 0, 0}, false).get<BoxVolume>()->size = {0.2f, 0.2f, 1};
    std::vector<GameObject*> gone;
    for (int i = 0; i < 80; ++i) gone.push_back(&bar("gone" + std::to_string(i), {-100.f - 10 * i, 0, 0}, 45, false));
    frame();
    const std::vector<std::string> entered{"bar<above", "above<bar"};
    ASSERT_EQ(log, entered);
    for (GameObject* o : gone) world.destroy(*o);
    frame();
    for (GameObject* o : flat) o->get<BoxVolume>()->enabled = true;
    frame();
    frame();
    EXPECT_EQ(log, entered);
}

// A pair that keeps overlapping is one entry, whichever of the two is its trigger from frame to
// frame; a pair stops at a frame where neither is a trigger, even if no trigger is left at all.
TEST_F(TriggerTest, APairKeepsItsEntryAsItsTriggerSideChangesAndLosesItWhenNoneIsLeft) {
    struct Case {
        const char* name;
        bool firstIsTrigger, secondIsTrigger;
        std::vector<std::pair<bool, bool>> then;  // which is a trigger, frame after frame
        std::size_t entries;                      // what both sides were told in all
    };
    const Case cases[] = {
        {"the trigger passes to the later one", true, false, {{false, true}, {false, true}}, 2},
        {"the earlier one becomes a trigger too", false, true, {{true, true}, {true, false}}, 2},
        {"both stop and one starts again", true, false, {{false, false}, {true, false}}, 4},
        {"the other starts as one stops", true, false, {{false, false}, {false, true}}, 4},
    };
    for (const Case& c : cases) {
        auto& a = box("a", {0, 0, 0}, c.firstIsTrigger);
        auto& b = box("b", {0.5f, 0, 0}, c.secondIsTrigger);
        frame();
        for (auto [first, second] : c.then) {
            a.get<BoxVolume>()->isTrigger = first;
            b.get<BoxVolume>()->isTrigger = second;
            frame();
        }
        EXPECT_EQ(log.size(), c.entries) << c.name;
        world.destroy(a);
        world.destroy(b);
        frame();
        log.clear();
    }
}

// The pass against the plain way of pairing: every trigger with every volume, in scene order, the
// pairs of the last pass kept in a list. A few hundred volumes, some big, some flat, some below
// moving, turning and growing parents, move, turn, change, switch on and off, come and go; every
// frame the pass must tell the same entries, once each, in the same order.
struct BruteForce {
    std::set<std::pair<std::uint64_t, std::uint64_t>> overlapping;

    std::vector<std::string> entries(World& world) {
        struct Live {
            GameObject* o;
            BoxVolume* v;
            WorldBox box;
        };
        std::vector<Live> live;
        for (GameObject* o : world.objects()) {
            auto* v = o->get<BoxVolume>();
            if (v && v->enabled && o->activeInHierarchy()) live.push_back({o, v, worldBox(*o, *v)});
        }
        std::set<std::pair<std::uint64_t, std::uint64_t>> now;
        std::vector<std::string> told;
        for (std::size_t i = 0; i < live.size(); ++i) {
            if (!live[i].v->isTrigger) continue;
            for (std::size_t j = 0; j < live.size(); ++j) {
                const Live& a = live[i];
                const Live& b = live[j];
                if (i == j || a.v->is2D != b.v->is2D || (b.v->isTrigger && j < i)) continue;
                const bool overlap = a.box.min.x < b.box.max.x && b.box.min.x < a.box.max.x &&
                                     a.box.min.y < b.box.max.y && b.box.min.y < a.box.max.y &&
                                     (a.v->is2D || (a.box.min.z <= b.box.max.z && b.box.min.z <= a.box.max.z));
                if (!overlap) continue;
                const std::pair<std::uint64_t, std::uint64_t> key{std::min(a.o->id(), b.o->id()),
                                                                  std::max(a.o->id(), b.o->id())};
                now.insert(key);
                if (overlapping.count(key)) continue;
                const Live& first = i < j ? a : b;
                const Live& second = i < j ? b : a;
                told.push_back(first.o->name() + "<" + second.o->name());
                told.push_back(second.o->name() + "<" + first.o->name());
            }
        }
        overlapping = std::move(now);
        return told;
    }
};

struct Scatter {
    std::mt19937 rng;
    explicit Scatter(std::uint32_t seed) : rng(seed) {}
    float uniform(float lo, float hi) { return lo + (hi - lo) * static_cast<float>(rng() % 1000000u) / 1e6f; }
    bool chance(float p) { return uniform(0, 1) < p; }
    std::size_t below(std::size_t n) { return rng() % n; }
};

TEST_F(TriggerTest, ThePassTellsTheSameEntriesInTheSameOrderAsPairingEveryTriggerWithEveryVolume) {
    // From seed 3 on a few volumes stand far out, so the triggers' cells are too many for a grid
    // laid out cell by cell and are found by a hash of the cell instead.
    for (std::uint32_t seed : {1u, 2u, 3u, 4u}) {
        Scatter r(seed);
        const bool outliers = seed >= 3;
        World& w = world;
        std::vector<ObjectRef> all;
        int made = 0;
        auto addVolume = [&](GameObject& o) {
            auto& v = o.add<BoxVolume>();
            const bool big = r.chance(0.03f);
            v.size = {r.uniform(0.2f, big ? 30.f : 2.5f), r.uniform(0.2f, big ? 30.f : 2.5f), r.uniform(0.2f, 2)};
            if (r.chance(0.3f)) v.center = {r.uniform(-0.5f, 0.5f), r.uniform(-0.5f, 0.5f), 0};
            v.isTrigger = r.chance(0.25f);
            v.is2D = r.chance(0.2f);
            v.enabled = r.chance(0.9f);
        };
        auto make = [&] {
            auto& o = w.createObject("v" + std::to_string(made++));
            const float far = outliers && r.chance(0.03f) ? r.uniform(-400, 400) : 0;
            o.setPosition({far + r.uniform(-12, 12), r.uniform(-8, 8) - far, r.uniform(-1, 1)});
            o.setEulerAngles({r.chance(0.1f) ? r.uniform(0, 40) : 0, 0, r.chance(0.5f) ? r.uniform(0, 360) : 0});
            if (r.chance(0.2f) && !all.empty())
                if (GameObject* parent = w.resolve(all[r.below(all.size())])) o.setParent(parent, r.chance(0.5f));
            addVolume(o);
            o.addComponent<Zone>().log = &log;
            all.push_back(o.ref());
        };
        for (int i = 0; i < 300; ++i) make();
        BruteForce brute;
        for (int f = 0; f < 120; ++f) {
            for (ObjectRef ref : all) {
                GameObject* o = w.resolve(ref);
                if (!o) continue;
                auto* v = o->get<BoxVolume>();
                if (r.chance(0.3f)) {
                    const Vec3 p = o->localPosition();
                    o->setLocalPosition({p.x + r.uniform(-0.4f, 0.4f), p.y + r.uniform(-0.4f, 0.4f), p.z});
                }
                if (r.chance(0.05f)) o->setLocalEulerAngles({0, 0, r.uniform(0, 360)});
                if (r.chance(0.02f)) o->setLocalScale({r.uniform(0.5f, 2), r.uniform(0.5f, 2), 1});
                if (r.chance(0.01f)) {  // a volume goes, comes, or another takes its place
                    if (v && r.chance(0.5f)) o->remove<BoxVolume>();
                    else addVolume(*o);
                    v = o->get<BoxVolume>();
                }
                if (!v) continue;
                if (r.chance(0.03f)) v->enabled = !v->enabled;
                if (r.chance(0.01f)) v->isTrigger = !v->isTrigger;
                if (r.chance(0.01f)) v->size = {r.uniform(0.2f, 3), r.uniform(0.2f, 3), 1};
                if (r.chance(0.01f)) v->center = {r.uniform(-1, 1), r.uniform(-1, 1), 0};
                if (r.chance(0.005f)) o->setActive(!o->activeSelf());
            }
            if (r.chance(0.2f)) {
                if (GameObject* victim = w.resolve(all[r.below(all.size())])) w.destroy(*victim);
            }
            if (r.chance(0.2f)) make();
            const std::vector<std::string> expected = brute.entries(w);
            log.clear();
            frame();
            ASSERT_EQ(log, expected) << "seed " << seed << ", frame " << f;
        }
        ASSERT_FALSE(brute.overlapping.empty());
        for (GameObject* o : world.objects()) world.destroy(*o);
        frame();
    }
}

}  // namespace

// Thousands of triggers on one spot would cost the square of their number each frame: the pairs
// of a pass are bounded, with one fault line, and the frames go on.
TEST_F(TriggerTest, TenThousandOverlappingTriggersEndWithAFaultLineNotAHang) {
    for (int i = 0; i < 10000; ++i) box("t" + std::to_string(i), {0, 0, 0}, true);
    for (int f = 0; f < 3; ++f) frame();
    EXPECT_EQ(world.faultCount(), 1);
    EXPECT_TRUE(world.log().contains(
        "more than 100000 overlapping pairs of a trigger and a volume at once; the pairs past that are not looked at"));
    EXPECT_LE(log.size(), 2u * 100000u);
}

TEST_F(TriggerTest, AFewHundredOverlappingTriggersAreAllPaired) {
    for (int i = 0; i < 400; ++i) box("t" + std::to_string(i), {0, 0, 0}, true);
    frame();
    EXPECT_EQ(world.faultCount(), 0);
    EXPECT_EQ(log.size(), 2u * (400u * 399u / 2u));
}

// The world's frame loop and object model: removal, start order, hierarchy, angles, finding,
// timed calls, sequences and named steps.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/StepTable.h"
#include "engine/core/World.h"

using engine::Component;
using engine::GameObject;
using engine::Vec3;
using engine::World;

namespace {

// Drives small worlds frame by frame and checks what their objects and components do. Many tests
// use components that append each callback to this shared list, so one comparison checks both
// which callbacks came and their order; SetUp empties it, and tests clear it again once the calls
// of their preparation are of no interest. Two tests make random changes and compare the world
// with a plain recomputation up the parent chain. The rest check placement, lookup, handles, timed
// calls, services and steps through return values and the log.
std::vector<std::string> calls;

struct Recorder : Component {
    static constexpr const char* kTypeName = "Recorder";
    std::string id;
    explicit Recorder(std::string i = "r") : id(std::move(i)) {}
    void start() override { calls.push_back(id + ".start"); }
    void update() override { calls.push_back(id + ".update"); }
};

struct Remover : Component {
    static constexpr const char* kTypeName = "Remover";
    Component* victim = nullptr;
    // Removes the victim in the middle of the world's update pass. The pointer is cleared because
    // the component is freed at the end of the frame and must not be used again.
    void update() override {
        if (victim) object().removeComponent(*victim);
        victim = nullptr;
    }
};

struct Stepper : Component {
    static constexpr const char* kTypeName = "Stepper";
    int hits = 0;
    void Go() { ++hits; }
    const engine::StepTable* steps() const override {
        // Built once and kept to the end of the program, so the returned pointer stays good and
        // all Steppers share one table.
        static const auto t = engine::makeSteps<Stepper>({{"Go", &Stepper::Go}});
        return &t;
    }
};

struct WorldTest : ::testing::Test {
    World world;
    void SetUp() override { calls.clear(); }
    // The first call runs at time 0 and each later one 1/60 s further on.
    void frame() { world.frame(1.0 / 60); }
};

TEST_F(WorldTest, RemovedComponentGetsNoCallbackFromTheMomentItIsRemovedAndGoesAtTheEndOfTheFrame) {
    auto& o = world.createObject("o");
    auto& remover = o.addComponent<Remover>();
    auto& victim = o.addComponent<Recorder>("victim");
    frame();
    ASSERT_EQ(calls, (std::vector<std::string>{"victim.start", "victim.update"}));
    calls.clear();
    remover.victim = &victim;
    frame();  // the remover runs first, so the victim must not update in this frame
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(o.getComponent<Recorder>(), nullptr);
    EXPECT_EQ(o.components().size(), 1u);  // freed at the end of that frame
}

// Attaches a component while the world is still going through the starts of the same frame.
struct Spawner : Component {
    static constexpr const char* kTypeName = "Spawner";
    void start() override {
        calls.push_back("spawner.start");
        object().addComponent<Recorder>("late");
    }
};

TEST_F(WorldTest, ComponentsStartInAttachOrderAndOneAttachedDuringStartStartsNextFrame) {
    auto& a = world.createObject("a");
    a.addComponent<Recorder>("a");
    auto& b = world.createObject("b");
    b.addComponent<Spawner>();
    b.addComponent<Recorder>("b");
    frame();
    // All starts come before the first update, across objects. "late" is absent altogether: it
    // neither starts nor updates in the frame that attached it.
    EXPECT_EQ(calls, (std::vector<std::string>{"a.start", "spawner.start", "b.start", "a.update", "b.update"}));
    calls.clear();
    frame();
    // In its first frame "late" starts ahead of all updates, but updates last, since it was
    // attached last.
    EXPECT_EQ(calls, (std::vector<std::string>{"late.start", "a.update", "b.update", "late.update"}));
}

TEST_F(WorldTest, InactiveObjectsNeitherStartNorUpdateUntilActivated) {
    auto& o = world.createObject("o");
    o.addComponent<Recorder>();
    o.setActive(false);
    frame();
    EXPECT_TRUE(calls.empty());
    o.setActive(true);
    frame();
    // The start was only put off: it comes in the first active frame, together with the update.
    EXPECT_EQ(calls, (std::vector<std::string>{"r.start", "r.update"}));
}

// Writes every callback it hears, onEnable and onDisable included.
struct Lifecycle : Component {
    static constexpr const char* kTypeName = "Lifecycle";
    std::string id = "l";
    bool destroyOnDisable = false;
    void start() override { calls.push_back(id + ".start"); }
    void update() override { calls.push_back(id + ".update"); }
    void onEnable() override { calls.push_back(id + ".enable"); }
    void onDisable() override {
        calls.push_back(id + ".disable");
        if (destroyOnDisable) world().destroy(object());  // from inside its own ending
    }
};

TEST_F(WorldTest, ADisabledComponentGetsNoStartOrUpdateUntilItIsEnabledAgain) {
    auto& o = world.createObject("o");
    auto& c = o.addComponent<Lifecycle>();
    c.setEnabled(false);
    frame();
    EXPECT_TRUE(calls.empty());  // not started yet: no onDisable either
    c.setEnabled(true);
    frame();
    // Enabling a component that has not started yet brings its start but no onEnable.
    EXPECT_EQ(calls, (std::vector<std::string>{"l.start", "l.update"}));
    calls.clear();
    c.setEnabled(false);
    frame();
    c.setEnabled(false);  // again: nothing new
    c.setEnabled(true);
    frame();
    // The frame run while disabled adds nothing, and coming back brings onEnable without a second
    // start.
    EXPECT_EQ(calls, (std::vector<std::string>{"l.disable", "l.enable", "l.update"}));
}

TEST_F(WorldTest, OnDisableComesOnceEachTimeALiveComponentStopsBeingLive) {
    struct Case {
        // One way to stop a component being live. An empty resume means that the stop is final.
        const char* how;
        std::function<void(GameObject& parent, GameObject& child, Lifecycle& c)> stop, resume;
        std::vector<std::string> heard;  // from stop, then from resume
    };
    const Case cases[] = {
        {"disabled", [](GameObject&, GameObject&, Lifecycle& c) { c.setEnabled(false); },
         [](GameObject&, GameObject&, Lifecycle& c) { c.setEnabled(true); }, {"l.disable", "l.enable"}},
        {"its object deactivated", [](GameObject&, GameObject& o, Lifecycle&) { o.setActive(false); },
         [](GameObject&, GameObject& o, Lifecycle&) { o.setActive(true); }, {"l.disable", "l.enable"}},
        {"its parent deactivated", [](GameObject& p, GameObject&, Lifecycle&) { p.setActive(false); },
         [](GameObject& p, GameObject&, Lifecycle&) { p.setActive(true); }, {"l.disable", "l.enable"}},
        {"moved under an inactive parent",
         [](GameObject& p, GameObject& o, Lifecycle&) {
             // The child is not below this parent yet, so switching the parent off is silent for
             // it; the move on the next line is what ends its being live.
             p.setActive(false);
             o.setParent(&p);
         },
         [](GameObject&, GameObject& o, Lifecycle&) { o.setParent(nullptr); }, {"l.disable", "l.enable"}},
        {"removed", [](GameObject&, GameObject& o, Lifecycle& c) { o.removeComponent(c); }, {}, {"l.disable"}},
        {"its object destroyed", [](GameObject&, GameObject& o, Lifecycle&) { o.world().destroy(o); }, {}, {"l.disable"}},
        {"its parent destroyed", [](GameObject& p, GameObject&, Lifecycle&) { p.world().destroy(p); }, {}, {"l.disable"}},
    };
    for (const Case& c : cases) {
        // A world of its own for each row, so that no object or pending removal of an earlier row
        // can add calls.
        World w;
        calls.clear();
        auto& parent = w.createObject("parent");
        auto& child = w.createObject("child");
        // In the moving row the child has to start at the root, or it would already fall silent
        // with the parent, before the move under test.
        if (std::string(c.how) != "moved under an inactive parent") child.setParent(&parent);
        auto& l = child.addComponent<Lifecycle>();
        w.frame(1.0 / 60);
        // Drops the start and update of the first frame, leaving only what stop and resume cause.
        calls.clear();
        c.stop(parent, child, l);
        if (c.resume) c.resume(parent, child, l);
        EXPECT_EQ(calls, c.heard) << c.how;
        // Once stopped for good, the next frame frees it without another word.
        calls.clear();
        // Rows with a resume are live again and would update in another frame, so only the final
        // stops are checked for silence.
        if (!c.resume) {
            w.frame(1.0 / 60);
            EXPECT_TRUE(calls.empty()) << c.how;
        }
    }
}

// Objects are switched off and on and moved about a forest, and components come onto objects that
// are on and off: every frame, each component updates exactly when its object and all of its
// parents are active.
struct Counter : Component {
    static constexpr const char* kTypeName = "Counter";
    int updates = 0;
    void update() override { ++updates; }
};

TEST_F(WorldTest, AComponentUpdatesExactlyWhileItsObjectAndEveryParentAreActive) {
    // The fixed seed makes the same moves on every run, so a failure can be repeated.
    std::mt19937 rng(5);
    std::vector<GameObject*> all;
    std::vector<Counter*> counters;
    for (int i = 0; i < 30; ++i) {
        auto& o = world.createObject("o" + std::to_string(i));
        // About two in three objects get a parent, picked from those made earlier, so no loop can
        // arise here.
        if (i > 0 && rng() % 3 != 0) o.setParent(all[rng() % all.size()]);
        counters.push_back(&o.addComponent<Counter>());
        all.push_back(&o);
    }
    // The expected answer, worked out by walking up the chain: one inactive object anywhere on it
    // is enough for false.
    auto activeUpThrough = [](const GameObject& o) {
        for (const GameObject* q = &o; q; q = q->parent())
            if (!q->activeSelf()) return false;
        return true;
    };
    frame();  // they start
    for (int round = 0; round < 200; ++round) {
        for (int k = 0; k < 3; ++k) {
            GameObject& o = *all[rng() % all.size()];
            switch (rng() % 3) {
                case 0: o.setActive(!o.activeSelf()); break;
                case 1: {
                    GameObject* p = all[rng() % all.size()];
                    bool loop = false;  // not below itself
                    // The walk begins at p itself, so choosing the object as its own parent counts
                    // as a loop as well.
                    for (GameObject* q = p; q; q = q->parent()) loop = loop || q == &o;
                    // A move that would make a loop goes to the root instead, as does one in four
                    // of the others.
                    o.setParent(loop || rng() % 4 == 0 ? nullptr : p);
                    break;
                }
                default:
                    // At most 60 counters, 30 of them from the beginning. An object may carry
                    // several, and may be inactive when it gets one.
                    if (counters.size() < 60) counters.push_back(&o.addComponent<Counter>());
            }
        }
        frame();  // a new one starts now, and updates from the next frame
        // Taken after a frame has already run with this round's changes, so that the second frame
        // alone is measured: each counter must rise by exactly 1 or stay as it is.
        std::vector<int> before;
        for (Counter* c : counters) before.push_back(c->updates);
        frame();
        for (std::size_t i = 0; i < counters.size(); ++i) {
            const GameObject& o = counters[i]->object();
            ASSERT_EQ(counters[i]->updates - before[i], activeUpThrough(o) ? 1 : 0)
                << o.name() << " in round " << round;
        }
    }
}

TEST_F(WorldTest, AnInactiveOrDisabledComponentHearsNoOnDisableWhenItsObjectGoes) {
    auto& a = world.createObject("a");
    auto& la = a.addComponent<Lifecycle>();
    la.id = "a";
    auto& b = world.createObject("b");
    b.addComponent<Lifecycle>().id = "b";
    frame();
    // Both components stop being live here, one by itself and one through its object, and their
    // onDisable calls are cleared below. Destroying the objects must not report the same ending
    // twice.
    la.setEnabled(false);
    b.setActive(false);
    calls.clear();
    world.destroy(a);
    world.destroy(b);
    // No frame has run since, so this looks at what destroy() itself calls.
    EXPECT_TRUE(calls.empty());
}

TEST_F(WorldTest, AComponentThatDestroysItsOwnObjectFromOnDisableIsSafe) {
    auto& o = world.createObject("o");
    auto& c = o.addComponent<Lifecycle>();
    c.destroyOnDisable = true;
    auto& child = world.createObject("child");
    child.setParent(&o);
    child.addComponent<Lifecycle>().id = "child";
    frame();
    calls.clear();
    // The order is: deactivating calls onDisable on the object's component, which destroys the
    // object, which in turn ends the child that was still live.
    o.setActive(false);  // onDisable destroys the object (and its child) on the way
    frame();
    // One disable each, although the object was both deactivated and destroyed, and neither of
    // them updates in the frame that follows.
    EXPECT_EQ(calls, (std::vector<std::string>{"l.disable", "child.disable"}));
    EXPECT_FALSE(world.find("o"));
    EXPECT_FALSE(world.find("child"));
}

struct ParentCase {
    Vec3 parentPos, parentRot, parentScale, childWorld, childRot;
};

// The parent is placed, turned and scaled first, so setParent has to find local values that give
// the child its old world placement. In the third row the child lies (-2, 1) from the parent;
// turned back by 90 degrees that is (1, 2), and divided by the scale of 2 the local position
// becomes (0.5, 1).
TEST_F(WorldTest, ReparentingKeepsTheWorldPlacement) {
    const ParentCase cases[] = {
        {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}, {1, 2, 0}, {0, 0, 30}},
        {{-1.76f, -2.539f, 0}, {0, 0, 0}, {1, 1, 1}, {-1.5f, -1.2f, -2}, {0, 0, 0}},
        {{3, 1, 0}, {0, 0, 90}, {2, 2, 1}, {1, 2, 0}, {0, 0, 45}},
        {{3, 1, 0}, {0, 0, 210}, {0.5f, 1.5f, 1}, {-4, 0.5f, 1}, {0, 0, 350}},
    };
    for (const auto& c : cases) {
        auto& parent = world.createObject("p");
        parent.setPosition(c.parentPos);
        parent.setEulerAngles(c.parentRot);
        parent.setLocalScale(c.parentScale);
        auto& child = world.createObject("c");
        child.setPosition(c.childWorld);
        child.setEulerAngles(c.childRot);
        child.setParent(&parent);
        EXPECT_EQ(child.parent(), &parent);
        EXPECT_EQ(parent.childCount(), 1);
        EXPECT_EQ(parent.child(0), &child);
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(child.position()[i], c.childWorld[i], 1e-4);
        EXPECT_NEAR(child.eulerAngles().z, c.childRot.z, 1e-3);
        // The child's own scale was 1 and must still read so in the world, whatever the parent's
        // scale is.
        EXPECT_NEAR(child.lossyScale().x, 1, 1e-5);
        // and back out to the root keeps it again
        child.setParent(nullptr);
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(child.position()[i], c.childWorld[i], 1e-4);
        EXPECT_EQ(parent.childCount(), 0);
    }
}

TEST_F(WorldTest, LocalPositionIsRelativeToTheParent) {
    auto& trolley = world.createObject("trolly");
    trolley.setPosition({-1.76f, -2.539f, 0});
    auto& part = world.createObject("P1");
    part.setParent(&trolley);
    part.setLocalPosition({0.23f, 1.08f, 0});
    // The parent is neither turned nor scaled, so the positions simply add up: -1.76 + 0.23 =
    // -1.53 and -2.539 + 1.08 = -1.459. After the move below, x is 6.4 + 0.23 = 6.63.
    EXPECT_NEAR(part.position().x, -1.53f, 1e-5);
    EXPECT_NEAR(part.position().y, -1.459f, 1e-5);
    trolley.setPosition({6.4f, -2.14f, 0});  // the child rides along
    EXPECT_NEAR(part.position().x, 6.63f, 1e-5);
}

// World values are kept once worked out; whatever moves, turns, grows or changes parent, in any
// order and with any of them read in between, they must read as if worked out afresh.
Vec3 freshPosition(const GameObject& o);
// Multiplies from the root down, with the parent's rotation on the left, so the object's own turn
// applies first. Nothing is kept between calls, which makes it a fair measure for the world's kept
// values.
engine::Mat3 freshRotation(const GameObject& o) {
    const engine::Mat3 r = engine::Mat3::fromEuler(o.localEulerAngles());
    return o.parent() ? freshRotation(*o.parent()) * r : r;
}
// Multiplies the scales axis by axis up the chain and leaves rotation out, which is what
// lossyScale() is compared with.
Vec3 freshScale(const GameObject& o) {
    return o.parent() ? engine::scaled(freshScale(*o.parent()), o.localScale()) : o.localScale();
}
// The local position is scaled by the parent's world scale, then turned by its world rotation,
// then added to its world position; another order gives another place. Each level recurses into
// all three functions, which suits the small forest here but not a very deep chain.
Vec3 freshPosition(const GameObject& o) {
    const GameObject* p = o.parent();
    if (!p) return o.localPosition();
    return freshPosition(*p) + freshRotation(*p) * engine::scaled(freshScale(*p), o.localPosition());
}

TEST_F(WorldTest, KeptWorldValuesFollowEveryChangeOfTheObjectAndItsParents) {
    std::mt19937 rng(11);
    // Moves in 10000 steps from lo up to just below hi: uniform(-3, 3) gives at most 2.9994.
    auto uniform = [&](float lo, float hi) { return lo + (hi - lo) * static_cast<float>(rng() % 10000u) / 1e4f; };
    std::vector<GameObject*> all;
    for (int i = 0; i < 40; ++i) {
        auto& o = world.createObject("o" + std::to_string(i));
        // With false the local values stay as they are and the world placement follows the new
        // parent.
        if (i > 0 && rng() % 3 != 0) o.setParent(all[rng() % all.size()], false);
        o.setLocalPosition({uniform(-3, 3), uniform(-3, 3), uniform(-1, 1)});
        all.push_back(&o);
    }
    auto expectFresh = [&](const GameObject& o, int round) {
        const Vec3 p = o.position(), fp = freshPosition(o), s = o.lossyScale(), fs = freshScale(o);
        const engine::Mat3 r = o.worldRotation(), fr = freshRotation(o);
        for (int k = 0; k < 3; ++k) {
            // The allowed error grows with the value, as float rounding does: 0.001 near zero, 0.1
            // at a distance of 99.
            ASSERT_NEAR(p[k], fp[k], 1e-3f * (1 + std::fabs(fp[k]))) << o.name() << " round " << round;
            ASSERT_NEAR(s[k], fs[k], 1e-4f * (1 + std::fabs(fs[k]))) << o.name() << " round " << round;
        }
        for (int k = 0; k < 9; ++k) ASSERT_NEAR(r.m[k], fr.m[k], 1e-4f) << o.name() << " round " << round;
        float z = 0;
        // The world angle is expected to be the plain sum of the z angles up the chain, even where
        // an object is also tilted about x. Both sides are normalized, since the sum may pass 360.
        for (const GameObject* q = &o; q; q = q->parent()) z += q->localEulerAngles().z;
        ASSERT_NEAR(engine::normalizedAngle(o.worldAngleZ()), engine::normalizedAngle(z), 1e-2f) << o.name();
    };
    for (int round = 0; round < 300; ++round) {
        GameObject& o = *all[rng() % all.size()];
        switch (rng() % 7) {
            case 0: o.setLocalPosition({uniform(-3, 3), uniform(-3, 3), uniform(-1, 1)}); break;
            case 1: o.setPosition({uniform(-5, 5), uniform(-5, 5), 0}); break;
            // One time in four it also tilts about x. Turns about z alone give the same result in
            // any order, so only the tilts show whether rotations are multiplied in the right one.
            case 2: o.setLocalEulerAngles({rng() % 4 ? 0 : uniform(0, 60), 0, uniform(0, 360)}); break;
            case 3: o.setEulerAngles({0, 0, uniform(0, 360)}); break;
            case 4: o.setLocalScale({uniform(0.5f, 2), uniform(0.5f, 2), 1}); break;
            default: {
                GameObject* p = all[rng() % all.size()];
                bool loop = false;  // not below itself
                for (GameObject* q = p; q; q = q->parent()) loop = loop || q == &o;
                // The last argument is random too, so moves that keep the world placement and
                // moves that keep the local values are mixed.
                o.setParent(loop || rng() % 4 == 0 ? nullptr : p, rng() % 2 == 0);
                break;
            }
        }
        // Some are read between changes, so that kept and stale values sit side by side.
        for (int k = 0; k < 5; ++k) (void)all[rng() % all.size()]->position();
        // Angles are read for other objects than positions are, so an object may have one of the
        // two freshly read and the other not.
        for (int k = 0; k < 2; ++k) (void)all[rng() % all.size()]->worldAngleZ();
        // A full check reads every value of every object. Doing it in each round would leave
        // hardly any stale values for the next change to meet.
        if (round % 10 == 0)
            for (GameObject* q : all) expectFresh(*q, round);
    }
    // The last check inside the loop was in round 290, so this one covers the changes after it.
    for (GameObject* q : all) expectFresh(*q, 300);
}

// Scene files stop at 64 levels, but code may parent as deep as it likes: every world value is
// still read (and set) without recursion, and comes out as the chain says.
TEST_F(WorldTest, WorldValuesOfAVeryDeepChainAreReadWithoutRecursion) {
    constexpr int kDepth = 200000;
    std::vector<GameObject*> chain;
    chain.reserve(kDepth);
    for (int i = 0; i < kDepth; ++i) chain.push_back(&world.createObject("n" + std::to_string(i)));
    // Built from the leaf up, so that each link is cheap to check.
    for (int i = 0; i + 1 < kDepth; ++i) {
        // Each object but the last sits 1 to the right of its parent. The last is the root and
        // stays at 0, which puts the leaf at 199999, or kDepth - 1.
        chain[i]->setLocalPosition({1, 0, 0});
        chain[i]->setParent(chain[i + 1], false);
    }
    GameObject& leaf = *chain.front();
    EXPECT_NEAR(leaf.position().x, kDepth - 1, 1e-3);
    EXPECT_NEAR(leaf.lossyScale().x, 1, 1e-6);
    EXPECT_NEAR(leaf.eulerAngles().z, 0, 1e-6);
    EXPECT_TRUE(leaf.worldRotation().isIdentity());
    leaf.setPosition({0, 5, 0});
    // The leaf's parent is at x = 199998, so a world x of 0 needs a local x of -199998.
    EXPECT_NEAR(leaf.localPosition().x, -(kDepth - 2), 1e-3);
    EXPECT_NEAR(leaf.position().y, 5, 1e-6);
}

TEST_F(WorldTest, AnglesReadBackBetweenZeroAnd360) {
    // Whole turns are added or taken away: -70.2 + 360 = 289.8. The last value is so close to 360
    // that it rounds to 360 as a float, and it has to read as 0.
    const std::pair<float, float> cases[] = {{-70.2f, 289.8f}, {720, 0}, {-5, 355}, {365, 5}, {-1080, 0}, {359.99999f, 0}};
    auto& o = world.createObject("o");
    for (auto [set, read] : cases) {
        o.setEulerAngles({0, 0, set});
        EXPECT_NEAR(o.eulerAngles().z, read, 1e-3) << set;
        EXPECT_GE(o.eulerAngles().z, 0);
        EXPECT_LT(o.eulerAngles().z, 360);
    }
}

TEST_F(WorldTest, FindIsExactAndADestroyedObjectIsNoLongerFound) {
    auto& a = world.createObject("Arrow");
    a.setTag("hamer");
    // A name that merely begins with the one looked for, to show that find() does not match by
    // prefix.
    world.createObject("Arrow1");
    EXPECT_EQ(world.find("Arrow"), &a);
    EXPECT_EQ(world.find("arrow"), nullptr);
    EXPECT_EQ(world.findWithTag("hamer"), &a);
    EXPECT_EQ(world.findWithTag("Hamer"), nullptr);
    world.destroy(a);
    EXPECT_EQ(world.find("Arrow"), nullptr);
    EXPECT_EQ(world.findWithTag("hamer"), nullptr);
    frame();
    // Only "Arrow1" is left: the destroyed object was hidden from the finds at once, but leaves
    // the object list by the end of the frame.
    EXPECT_EQ(world.objects().size(), 1u);
}

TEST_F(WorldTest, DestroyingAParentDestroysItsChildren) {
    auto& p = world.createObject("p");
    auto& c = world.createObject("c");
    c.addComponent<Recorder>();
    c.setParent(&p);
    world.destroy(p);
    frame();
    // The child's component had not started when its parent was destroyed, and must not start in
    // the frame afterwards.
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(world.find("c"), nullptr);
}

TEST_F(WorldTest, TimedCallFiresOnTheFirstFrameAtOrAfterItsTimeAndEndsWithItsObject) {
    auto& o = world.createObject("Scene2");
    auto& s = o.addComponent<Stepper>();
    auto handle = world.invoke(o, "Go", 2.0);
    int framesToFire = 0;
    // The limit ends the loop if the call never comes, and the count below then fails instead of
    // the test hanging.
    while (s.hits == 0 && framesToFire < 1000) {
        frame();
        ++framesToFire;
    }
    // Frame n runs at (n - 1) / 60 s, so 2.0 s is reached in frame 121, not 120.
    EXPECT_EQ(framesToFire, 121);  // frames at 0, 1/60 ... 2.0
    EXPECT_NEAR(world.time(), 2.0, 1e-9);
    EXPECT_FALSE(world.pending(handle));

    world.invoke(o, "Go", 1.0);
    world.destroy(o);
    // 90 frames are 1.5 s, well past the moment the call was due. With its object gone it must
    // lapse without an error line.
    for (int i = 0; i < 90; ++i) frame();
    EXPECT_EQ(world.log().errorCount(), 0);
}

// A held world (a full-screen advert is up) runs its frame-start hooks on the clock and nothing of
// the game: no update, no timed call, no game time; it goes on from where it was.
TEST_F(WorldTest, WhileHeldOnlyTheClockAndTheFrameStartHooksRunOn) {
    auto& o = world.createObject("Scene2");
    auto& s = o.addComponent<Stepper>();
    o.addComponent<Recorder>("r");
    bool held = false;
    int hooks = 0;
    world.setPausedWhile([&held] { return held; });
    (void)world.addFrameStartHook([&hooks] { ++hooks; });
    world.invoke(o, "Go", 1.0);
    for (int i = 0; i < 30; ++i) frame();
    const double at = world.time();
    held = true;
    calls.clear();
    for (int i = 0; i < 120; ++i) frame();
    EXPECT_TRUE(world.paused());
    EXPECT_EQ(world.time(), at);
    EXPECT_FLOAT_EQ(world.deltaTime(), 0);
    EXPECT_NEAR(world.clock(), at + 2.0, 1e-9);
    EXPECT_EQ(hooks, 150);
    EXPECT_TRUE(calls.empty()) << "no update while held";
    EXPECT_EQ(s.hits, 0) << "the timed call waits";
    held = false;
    for (int i = 0; i < 31; ++i) frame();
    EXPECT_EQ(s.hits, 1);
    EXPECT_NEAR(world.time(), 1.0, 1e-9);
    EXPECT_FALSE(calls.empty());
}

TEST_F(WorldTest, SequencesWaitSecondsAndSingleFrames) {
    auto& o = world.createObject("o");
    std::vector<std::int64_t> at;
    world.startSequence(o)
        .then([&] { at.push_back(world.frameCount()); })
        .waitFrame()
        .then([&] { at.push_back(world.frameCount()); })
        .wait(0.5)
        .then([&] { at.push_back(world.frameCount()); });
    for (int i = 0; i < 60; ++i) frame();
    // The first step runs in frame 0, waitFrame() puts the second in frame 1, and 0.5 s is 30
    // frames, so the third comes in frame 31.
    EXPECT_EQ(at, (std::vector<std::int64_t>{0, 1, 31}));
}

TEST_F(WorldTest, AHandleResolvesWhileItsObjectLivesAndNeverToTheObjectThatTakesItsSlot) {
    auto& a = world.createObject("a");
    const engine::ObjectRef ref = a.ref();
    EXPECT_EQ(world.resolve(ref), &a);
    EXPECT_EQ(world.findById(a.id()), &a);
    EXPECT_EQ(world.resolve(engine::ObjectRef{}), nullptr);
    const auto id = a.id();
    world.destroy(a);
    EXPECT_EQ(world.resolve(ref), nullptr);  // at once, like find
    EXPECT_EQ(world.findById(id), nullptr);
    frame();  // freed
    auto& b = world.createObject("b");
    // Without the reuse of the slot the next check would prove nothing, so the test stops here if
    // the index differs.
    ASSERT_EQ(b.ref().index, ref.index);  // the only free slot
    EXPECT_EQ(world.resolve(ref), nullptr);
    EXPECT_EQ(world.resolve(b.ref()), &b);
    EXPECT_EQ(world.findById(b.id()), &b);
    // The name of the destroyed object is still known through its old handle, though its slot now
    // belongs to "b".
    EXPECT_EQ(world.nameOf(ref), "a");
    EXPECT_EQ(world.nameOf(b.ref()), "b");
    // A kept handle used after its object went: one warning line naming it, however often used.
    EXPECT_EQ(world.resolve(ref, "Keeper.victim"), nullptr);
    EXPECT_EQ(world.resolve(ref, "Keeper.victim"), nullptr);
    EXPECT_EQ(world.resolve(engine::ObjectRef{}, "Keeper.unset"), nullptr);  // never set: no line
    ASSERT_EQ(world.log().lines().size(), 1u);
    // The line names the holder passed to resolve() and the object that went. It is a warning, so
    // the fault count below stays at 0.
    EXPECT_EQ(world.log().lines()[0].text, "Keeper.victim: \"a\" was destroyed");
    EXPECT_EQ(world.faultCount(), 0);
}

TEST_F(WorldTest, AComponentHandleFailsOnceItIsRemovedAndIsNotTakenForALaterOne) {
    auto& o = world.createObject("o");
    auto& a = o.addComponent<Recorder>("a");
    const engine::ComponentRef ref = a.ref();
    EXPECT_EQ(world.resolve(ref), &a);
    EXPECT_EQ(world.resolveAs<Recorder>(ref), &a);
    EXPECT_EQ(world.resolveAs<Remover>(ref), nullptr);
    o.removeComponent(a);
    EXPECT_EQ(world.resolve(ref), nullptr);  // at once, though it is freed only at the end of the frame
    frame();
    // A later one may take the freed block (the pool hands blocks out again): it is another one.
    auto& b = o.addComponent<Recorder>("b");
    EXPECT_EQ(world.resolve(ref), nullptr);
    EXPECT_EQ(world.resolve(b.ref()), &b);
    world.destroy(o);
    EXPECT_EQ(world.resolve(b.ref()), nullptr);
    EXPECT_EQ(world.resolve(engine::ComponentRef{}), nullptr);
}

// A service a world may lack; made from the world, as the tween engine and input are.
struct Clock {
    static constexpr const char* kServiceName = "Clock";
    explicit Clock(World&) {}
    int ticks = 0;
};

TEST_F(WorldTest, AMissingServiceIsOneFaultLineAndAStandInNotANullDereference) {
    EXPECT_EQ(world.service<Clock>(), nullptr);
    ++world.require<Clock>().ticks;
    ++world.require<Clock>().ticks;
    EXPECT_EQ(world.require<Clock>().ticks, 2);  // the one stand-in takes every call
    // One line for the missing service, although require() was called three times.
    ASSERT_EQ(world.faultCount(), 1);
    EXPECT_TRUE(world.log().contains("the world has no Clock service; a stand-in takes its calls and does nothing"));
    // One that the world owns is simply found.
    World other;
    Clock& owned = other.own(std::make_unique<Clock>(other));
    EXPECT_EQ(&other.require<Clock>(), &owned);
    EXPECT_EQ(other.faultCount(), 0);
}

// A service that may also run a stage of the frame.
struct Ticker : engine::FrameStage {
    int runs = 0;
    void run(float) override { ++runs; }
};

TEST_F(WorldTest, AServiceRunningAFrameStageIsNotReplacedOthersAre) {
    world.own(std::make_unique<Ticker>());
    Clock& clock = world.own(std::make_unique<Clock>(world));
    // Not a stage yet: a new one replaces it, as any other service.
    Ticker& second = world.own(std::make_unique<Ticker>());
    world.setStage(engine::Stage::Input, &second);
    EXPECT_NE(&world.own(std::make_unique<Clock>(world)), &clock);
    EXPECT_EQ(world.faultCount(), 0);
    // A stage now: the frame would run a freed one, so the new one is dropped with a fault line.
    EXPECT_EQ(&world.own(std::make_unique<Ticker>()), &second);
    EXPECT_EQ(world.faultCount(), 1);
    EXPECT_TRUE(world.log().contains(
        std::string("the world's ") + engine::serviceName<Ticker>() +
        " runs a stage of the frame and is not replaced; the new one is dropped"));
    world.frame(1.0 / 60);
    EXPECT_EQ(second.runs, 1);
    EXPECT_EQ(world.service<Ticker>(), &second);
}

TEST_F(WorldTest, UnknownStepIsAnErrorLineNamingObjectAndStep) {
    auto& o = world.createObject("Scene2");
    o.addComponent<Stepper>();
    EXPECT_TRUE(world.sendStep(o, "Go"));
    // Step names are matched by exact case, so "go" does not reach "Go".
    EXPECT_FALSE(world.sendStep(o, "go"));
    EXPECT_TRUE(world.log().contains("unknown step \"go\" on object \"Scene2\""));
    EXPECT_EQ(world.log().errorCount(), 1);
    // a timed call of an unknown step is caught when it is asked for
    EXPECT_FALSE(world.pending(world.invoke(o, "WrenchStp", 2)));
    EXPECT_TRUE(world.log().contains("timed call of unknown step \"WrenchStp\" on object \"Scene2\""));
    EXPECT_EQ(world.faultCount(), 2);
}

}  // namespace

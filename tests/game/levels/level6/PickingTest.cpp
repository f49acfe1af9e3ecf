// The picking phase: the bucket's rectangle is strict and tested on the carried vegetable at every
// drag update; each vegetable goes in with its own picture, sound and burst and never answers
// again; one let go elsewhere jumps back and pulses; the full bucket slides aside once, a second
// later, and Next leads to the final level.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "engine/media/Buttons.h"
#include "engine/physics/Volumes.h"
#include "game/kit/Effects.h"
#include "game/kit/SceneHelpers.h"
#include "game/levels/level6/BasketDrag.h"
#include "game/levels/level6/Scene6.h"
#include "tests/game/levels/level6/Level6Fixture.h"

using engine::Vec3;
using level6_test::kBucketStands;
using level6_test::kClear;
using level6_test::kHidden;
using level6_test::kInTheBucket;
using level6_test::kProduce;
using level6_test::kShown;
using level6_test::Level6;

namespace {

// Compares x and y only, since an object's z can change while it is carried. Positions that come
// out of a tween or the camera's float arithmetic are checked this way. Tests that need the last
// bit use plain equality instead.
void expectNear(Vec3 actual, Vec3 expected, const std::string& what, float within = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, within) << what;
    EXPECT_NEAR(actual.y, expected.y, within) << what;
}

// One place to carry a vegetable to. carriedTo is where the vegetable's own position must land,
// not the finger, and taken says whether the bucket must have it before the release.
struct BoundCase {
    const char* name;
    Vec3 carriedTo;
    bool taken;
};

// The rectangle runs from x 2.0 to 4.22 and from y -2.59 to -1.36. Each row moves one coordinate
// to a bound or 0.01 past it and keeps the other well inside, so a failure points at one
// comparison. With x exactly 2.0 the vegetable is refused, at 2.01 it is taken; an inclusive
// comparison would break the "On" rows alone.
const BoundCase kBoundCases[] = {
    {"OnLeftBound", {2.0f, -1.95f, 0}, false},    {"JustInsideLeft", {2.01f, -1.95f, 0}, true},
    {"OnRightBound", {4.22f, -1.95f, 0}, false},  {"JustInsideRight", {4.21f, -1.95f, 0}, true},
    {"OnBottomBound", {3.0f, -2.59f, 0}, false},  {"JustInsideBottom", {3.0f, -2.58f, 0}, true},
    {"OnTopBound", {3.0f, -1.36f, 0}, false},     {"JustInsideTop", {3.0f, -1.37f, 0}, true},
    {"JustOutsideTop", {3.0f, -1.35f, 0}, false},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BoundCase. Failures then show the case name instead of raw bytes.
void PrintTo(const BoundCase& c, std::ostream* os) { *os << c.name; }

class BucketBounds : public ::testing::TestWithParam<BoundCase> {};

TEST_P(BucketBounds, OnlyAVegetableStrictlyInsideIsTakenAndThatDuringTheDrag) {
    const BoundCase& c = GetParam();
    Level6 w(Level6::Phase::Picking);
    ASSERT_TRUE(w.loaded);
    const Vec3 rest = w.at("F7");
    // Leaves the pointer pressed, so what follows sees the state during the drag.
    ASSERT_TRUE(level6_test::carryExactly(w, "F7", c.carriedTo));
    if (!c.taken) {
        // Exact equality on purpose: one float step off the bound towards the inside would make
        // the strict test succeed, and the case would no longer probe the bound. Refused cases
        // alone are checked, because a taken vegetable has already jumped to its place in the
        // bucket.
        ASSERT_EQ(w.at("F7").x, c.carriedTo.x) << "the vegetable must sit exactly on the bound";
        ASSERT_EQ(w.at("F7").y, c.carriedTo.y);
    }
    EXPECT_EQ(w.inTheBucket("F7"), c.taken) << "before any release";
    EXPECT_EQ(w.logged("in req"), c.taken);
    w.upAt(c.carriedTo);
    EXPECT_EQ(w.inTheBucket("F7"), c.taken);
    if (!c.taken) {
        // The z is compared too, so the release has to undo the whole move.
        EXPECT_EQ(w.at("F7"), rest);
    }
}

// The name function makes the row name part of the test name, so names in the table must be unique
// and free of spaces.
INSTANTIATE_TEST_SUITE_P(Level6, BucketBounds, ::testing::ValuesIn(kBoundCases),
                         [](const auto& info) { return std::string(info.param.name); });

// What a vegetable must trigger: the picture object shown in its stead, the sound and the particle
// burst, all by object name. Sounds and bursts repeat between rows, so a row is told apart by its
// combination and its picture.
struct Pick {
    const char* item;
    const char* inBucket;
    const char* sound;
    const char* burst;
};
const Pick kPicks[] = {
    {"F1", "F11", "task2", "Hit_03"},  {"F2", "F22", "task3", "Hit_05"},   {"F3", "F33", "task4", "Particle11"},
    {"F4", "F44", "task2", "Hit_03"},  {"F5", "F55", "task3", "Hit_05"},   {"F6", "F66", "task2", "Particle11"},
    {"F7", "F77", "task4", "Hit_05"},  {"F8", "F88", "task4", "Hit_05"},   {"F9", "F99", "task2", "Hit_03"},
    {"F10", "F100", "task3", "Particle11"},
};

TEST(Level6Picking, EveryVegetableGoesIntoTheBucketWithItsOwnPictureSoundAndBurst) {
    Level6 w(Level6::Phase::Picking);
    ASSERT_TRUE(w.loaded);
    // Picked from the front row back, so the order is not the table's.
    for (int k = 9; k >= 0; --k) {
        // k = 9 gives index 4 (F5), k = 5 gives 0 (F1), k = 4 wraps to 9 (F10) and k = 0 ends on 5
        // (F6). Adding a constant modulo 10 still visits each row once.
        const Pick& p = kPicks[(k + 5) % 10];
        SCOPED_TRACE(p.item);
        EXPECT_EQ(w.tint(p.inBucket), kHidden);
        // Marked before the press, so the click belongs to the expected list.
        const auto from = w.read().mark();
        w.downAt(w.at(p.item));
        w.moveTo(kInTheBucket);
        const std::vector<std::string> expected = {"sound:click", "log:in req", std::string("sound:") + p.sound,
                                                   std::string("particles:") + p.burst, "sound:task"};
        // The whole list is compared, so an extra, missing or reordered effect fails. All five
        // come before the release.
        EXPECT_EQ(w.read().effects(from, testing_support::kTraceEnd, true), expected);
        engine::GameObject& item = w.obj(p.item);
        EXPECT_TRUE(w.inTheBucket(p.item));
        // Measured from the bucket, the new parent, and the same for all ten vegetables; they
        // therefore travel with the bucket when it slides away.
        EXPECT_EQ(item.localPosition(), (Vec3{-0.029f, 0.64f, 0}));
        EXPECT_EQ(w.order(p.item), 13);
        EXPECT_EQ(w.tint(p.item), kHidden) << "its picture in the bucket shows instead";
        EXPECT_EQ(w.tint(p.inBucket), kShown);
        EXPECT_EQ(w.tint("Arrow"), kClear);
        // Losing the drag component ends the carrying under the still pressed finger, losing the
        // effect ends the pulse, and losing the volume leaves nothing for a later press to hit.
        EXPECT_EQ(item.getComponent<game::BasketDrag>(), nullptr);
        EXPECT_EQ(item.getComponent<game::ScaleBtnEffect>(), nullptr);
        EXPECT_EQ(item.get<engine::BoxVolume>(), nullptr);
        w.upAt(kInTheBucket);
        EXPECT_EQ(item.localPosition(), (Vec3{-0.029f, 0.64f, 0})) << "no release handling after it is taken";
        w.runFor(0.3);
    }
    int shown = 0;
    // Adds one for each picture still shown, which proves that later picks did not hide earlier
    // pictures.
    for (const Pick& p : kPicks) shown += w.tint(p.inBucket) == kShown;
    EXPECT_EQ(shown, 10);
}

TEST(Level6Picking, AVegetableLetGoElsewhereJumpsBackAndPulsesAgain) {
    // Open ground, a point 0.01 outside the bucket's left bound of 2.0, and a far corner. Each
    // gets a fresh world, since the loop ends by putting F3 in the bucket.
    for (const Vec3 at : {Vec3{0.5f, -0.4f, 0}, Vec3{1.99f, -1.95f, 0}, Vec3{5.2f, 2.9f, 0}}) {
        SCOPED_TRACE("let go at " + std::to_string(at.x) + ", " + std::to_string(at.y));
        Level6 w(Level6::Phase::Picking);
        ASSERT_TRUE(w.loaded);
        engine::GameObject& item = w.obj("F3");
        const Vec3 rest = item.position();
        const int restOrder = w.order("F3");
        w.downAt(rest);
        EXPECT_EQ(w.plays("click"), 1);
        EXPECT_EQ(w.order("F3"), 60);
        EXPECT_EQ(w.tint("Arrow"), kShown);
        EXPECT_NE(w.obj("Arrow").getComponent<game::DownArrowEffect>(), nullptr);
        expectNear(w.at("Arrow"), {2.99f, -1.28f, 0}, "the hint over the bucket", 1e-5f);
        // The pulse may have been at any size when the press came, so the scale is recorded rather
        // than assumed to be 1.
        const float heldScale = item.localScale().x;
        w.moveTo(at);
        w.runFor(0.3);
        EXPECT_EQ(item.localScale().x, heldScale) << "the pulse waits while it is held";
        // A held vegetable sits at z -2; the later comparison with rest proves that the release
        // restores the depth as well.
        EXPECT_EQ(item.position().z, -2.f);
        // Shown by hand so that the release has something to clear; otherwise the check on
        // "Arrow12" could pass without any work being done.
        game::setTint(w.world(), "Arrow12", kShown);
        w.upAt(at);
        EXPECT_EQ(item.position(), rest);
        EXPECT_EQ(w.order("F3"), restOrder);
        EXPECT_EQ(w.tint("Arrow"), kClear);
        EXPECT_EQ(w.tint("Arrow12"), kClear);
        EXPECT_FALSE(w.inTheBucket("F3"));
        w.runFor(0.2);
        EXPECT_NE(item.localScale().x, heldScale) << "the pulse goes on";
        w.take("F3");
        EXPECT_TRUE(w.inTheBucket("F3")) << "and it can still be picked";
    }
}

TEST(Level6Picking, AVegetableInTheBucketNeverAnswersAgainAndStopsPulsing) {
    Level6 w(Level6::Phase::Picking);
    ASSERT_TRUE(w.loaded);
    w.take("F2");
    w.runFor(0.5);
    engine::GameObject& item = w.obj("F2");
    // Exactly 1, whatever size the pulse had reached when the vegetable was picked.
    EXPECT_EQ(item.localScale().x, 1.f);
    EXPECT_EQ(item.localScale().y, 1.f);
    const Vec3 there = item.position();
    const int clicks = w.plays("click");
    // Pressed where the vegetable now lies and dragged two units off, a gesture that would visibly
    // move it if it still answered.
    w.downAt(there);
    w.moveTo({there.x - 2, there.y + 2});
    w.upAt({there.x - 2, there.y + 2});
    EXPECT_EQ(item.position(), there);
    EXPECT_EQ(w.plays("click"), clicks);
    w.runFor(2);
    EXPECT_EQ(item.localScale().x, 1.f) << "no pulse any more";
    EXPECT_EQ(item.localScale().y, 1.f);
}

TEST(Level6Picking, TheFullBucketSlidesAsideOnceASecondLaterAndNextComesIn) {
    Level6 w(Level6::Phase::Picking);
    ASSERT_TRUE(w.loaded);
    const auto& scene6 = *w.obj("Scene6").getComponent<game::Scene6>();
    const Vec3 nextWaits = w.at("Next");
    // Stops one short: k runs from 0 to 8, which takes F1 to F9 and leaves F10 for later.
    for (std::size_t k = 0; k + 1 < kProduce.size(); ++k) w.take(kProduce[k]);
    // Longer than the delay and the slide together, so a bucket that left after nine would be
    // caught away from its place.
    w.runFor(2.5);
    EXPECT_FALSE(scene6.check) << "nine are not enough";
    expectNear(w.at("bucket"), kBucketStands, "bucket with nine");

    // Next is not on offer yet.
    w.downAt(nextWaits);
    w.upAt(nextWaits);
    EXPECT_EQ(w.world().sceneName(), "level6");
    EXPECT_FALSE(w.obj("Next").get<engine::Button>()->enabled);

    w.take("F10");
    EXPECT_TRUE(scene6.check);
    // Ten of the 21 are the vegetables, reparented as they went in, so one lost or attached twice
    // changes the total.
    EXPECT_EQ(w.obj("bucket").childCount(), 21);
    // Just short of the one-second delay. The next wait brings the total to 2.05 seconds, past the
    // slide, and 0.25 more covers Next's own entrance.
    w.runFor(0.95);
    expectNear(w.at("bucket"), kBucketStands, "bucket during the delay");
    EXPECT_EQ(w.timesCalled("NextCome"), 0);
    w.runFor(1.1);
    EXPECT_EQ(w.timesCalled("NextCome"), 1);
    expectNear(w.at("bucket"), {6.4f, -2.14f, 0}, "bucket aside");
    EXPECT_TRUE(w.obj("Next").get<engine::Button>()->enabled);
    EXPECT_NE(w.obj("Next").getComponent<game::ButtonEffect>(), nullptr);
    w.runFor(0.25);
    expectNear(w.at("Next"), {3.83f, -2.18f, 0}, "Next in place");
    // Time enough for a second departure, which would raise the step count.
    w.runFor(3);
    EXPECT_EQ(w.timesCalled("NextCome"), 1) << "the bucket leaves only once";
    expectNear(w.at("bucket"), {6.4f, -2.14f, 0}, "bucket later");
}

TEST(Level6Picking, NextStoresTheFinalLevelAndOpensTheLoadingScreen) {
    Level6 w(Level6::Phase::Picking);
    ASSERT_TRUE(w.loaded);
    for (const auto& item : kProduce) w.take(item);
    // Covers the 2.3 seconds that the delay, the slide and Next's entrance take, so the button
    // stands still when its position is read.
    w.runFor(2.5);
    // The press alone is enough; no release is needed. It changes the scene, so only the game
    // state and the scene name are read afterwards.
    w.downAt(w.at("Next"));
    EXPECT_EQ(w.state().sceneNumber, 8);
    EXPECT_EQ(w.world().sceneName(), "loading");
}

TEST(Level6Picking, T1MoveSpinsTheObjectTwiceAndGlidesItAndCallsNothing) {
    Level6 w(Level6::Phase::Start);
    ASSERT_TRUE(w.loaded);
    w.frames(1);
    engine::GameObject& veg = w.obj("F4");
    // Remembered so that only steps called after T1Move are examined below.
    const std::size_t stepsBefore = w.steps().size();
    w.obj("Scene6").getComponent<game::Scene6>()->T1Move(veg);
    w.runFor(0.45);
    EXPECT_EQ(veg.eulerAngles().z, 0.f) << "both wait half a second";
    EXPECT_EQ(veg.localPosition(), (Vec3{-0.48f, 1.0f, 0}));
    w.runFor(0.3);
    // At 0.75 seconds the spin has run for a quarter of a second at 720 degrees a second, which is
    // 180. One frame at 60 per second turns it 12 degrees, so the tolerance of 13 allows for one
    // frame either way.
    EXPECT_NEAR(veg.eulerAngles().z, 180.f, 13.f) << "a quarter of the way round two turns";
    w.runFor(0.8);
    // Two full turns may read as 0, 360, 720 or a hair below any of these; the remainder folds
    // them all to about 0.
    EXPECT_NEAR(std::remainder(veg.eulerAngles().z, 360.f), 0.f, 1e-3);
    w.runFor(2.5);
    EXPECT_NEAR(veg.localPosition().x, 0.03f, 1e-4);
    EXPECT_NEAR(veg.localPosition().y, 0.22f, 1e-4);
    // The scene's own steps go on (the bottle arrives); T1Move adds none.
    for (std::size_t i = stepsBefore; i < w.steps().size(); ++i) {
        const std::string s = w.steps()[i];
        EXPECT_TRUE(s == "Scene6.SprayCome" || s == "Scene6.AddDrag1") << s;
    }
}

}  // namespace

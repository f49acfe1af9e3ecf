// The idle hints in the sandbox: when the first one comes, how often, what a touch does, which
// waiting point is shown, and that they leave the scene's own objects alone.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/media/Buttons.h"
#include "engine/media/Sprite.h"
#include "game/kit/IdleHints.h"
#include "tests/support/GameFixture.h"

using testing_support::GameFixture;
using game::IdleHints;
using game::WaitingPoint;
using game::WaitingPoints;

namespace {

// Each test hands `start` a table of waiting points, lets game time run, and then judges the
// result from two sides: the "hint" events that `f.read()` has recorded, and the arrow object as
// it stands in the world. The two can differ, because an event stays counted after its arrow has
// faded.
struct Hints : ::testing::Test {
    GameFixture f;
    // The table is installed before the scene loads, and `setUp` runs between the load and the
    // first frame, so its changes are there before anything is updated. A failed ASSERT here
    // leaves only this helper; the test that called it runs on.
    void start(WaitingPoints points, const std::function<void()>& setUp = {}) {
        IdleHints::install(f.world(), {{"sandbox", std::move(points)}});
        ASSERT_TRUE(f.load("sandbox"));
        if (setUp) setUp();
        f.frames(1);
    }
    int hints(const std::string& target = "") {
        return target.empty() ? f.read().count("hint") : f.read().count("hint", {{"target", target}});
    }
    // Looked up afresh on each call, and null until the first hint has made the object.
    engine::GameObject* arrow() { return f.world().find(IdleHints::kHintObject); }
    // Gives 0 both for a hidden arrow and for one that was never made; a test that must tell them
    // apart checks `arrow()` as well.
    float arrowAlpha() { return arrow() ? arrow()->get<engine::Sprite>()->tint.a : 0.f; }
    void touchNothing() {
        f.down(6, 4);
        f.frames(1);
        f.up(6, 4);
        f.frames(1);
    }
};

// The third field names a component the object must carry to be ready: the same box listed with
// "ScaleBtnEffect" gets no hint below.
const WaitingPoints kBox = {{"box", WaitingPoint::Tool, "Drag"}};

TEST_F(Hints, FirstAfterSixIdleSecondsThenEverySixAndGoneAtTheFirstTouch) {
    start(kBox);
    // The threshold is bracketed: nothing at 5.8 s, one hint by 6.1 s.
    f.runFor(IdleHints::kIdleSeconds - 0.2);
    EXPECT_EQ(hints(), 0);
    EXPECT_EQ(arrow(), nullptr) << "nothing is made before it is needed";
    f.runFor(0.3);
    ASSERT_EQ(hints("box"), 1);
    EXPECT_EQ(f.read().of("hint").front()->text("scene"), "sandbox");
    ASSERT_NE(arrow(), nullptr);
    EXPECT_EQ(arrowAlpha(), 1.f);
    EXPECT_NEAR(arrow()->position().x, 0, 1e-4);
    EXPECT_GT(arrow()->position().y, 0.6f);  // above the box's top
    EXPECT_GT(arrow()->get<engine::Sprite>()->order, 100);
    f.runFor(0.2);
    EXPECT_GT(arrow()->localScale().x, 1.05f);  // it pulses
    f.runFor(IdleHints::kShownSeconds);
    EXPECT_EQ(arrowAlpha(), 0.f);
    EXPECT_EQ(hints(), 1);

    // With the 0.2 s and `kShownSeconds` already run since the first hint was checked, this makes
    // one idle period exactly, whatever the shown time is.
    f.runFor(IdleHints::kIdleSeconds - IdleHints::kShownSeconds - 0.2);
    EXPECT_EQ(hints(), 2);
    EXPECT_EQ(arrowAlpha(), 1.f);

    touchNothing();  // anywhere: the child is doing something
    EXPECT_EQ(arrowAlpha(), 0.f);
    // Read after the release and its frame, so slightly later than the touch itself; the 0.1 s
    // allowed below covers that.
    const double touched = f.world().time();
    f.runFor(IdleHints::kIdleSeconds - 0.2);
    EXPECT_EQ(hints(), 2);
    f.runFor(0.3);
    EXPECT_EQ(hints(), 3);
    EXPECT_GE(f.read().of("hint").back()->t, touched + IdleHints::kIdleSeconds - 0.1);
}

TEST_F(Hints, NoneWhileThePointerIsHeld) {
    start(kBox);
    f.down(6, 4);
    // The press is never released, so three whole periods pass without counting as idle.
    f.runFor(3 * IdleHints::kIdleSeconds);
    EXPECT_EQ(hints(), 0);
}

struct PointCase {
    const char* what;
    WaitingPoints points;
    std::function<void(engine::World&)> setUp;
    const char* hinted;  // "" for none
};

TEST(HintPoints, TheFirstReadyWaitingPointInTheTableIsShown) {
    const PointCase cases[] = {
        {"a tool without its drag component", {{"box", WaitingPoint::Tool, "ScaleBtnEffect"}}, {}, ""},
        {"a missing object, then a button", {{"nobody", WaitingPoint::Tool, "Drag"}, {"btn", WaitingPoint::Button, ""}}, {}, "btn"},
        {"a button without the named cue", {{"btn", WaitingPoint::Button, "ScaleBtnEffect"}, {"box", WaitingPoint::Tool, "Drag"}}, {}, "box"},
        {"two ready: the first", {{"btn", WaitingPoint::Button, "ButtonEffect"}, {"box", WaitingPoint::Tool, "Drag"}}, {}, "btn"},
        {"a disabled button", {{"btn", WaitingPoint::Button, ""}},
         [](engine::World& w) { w.find("btn")->get<engine::Button>()->enabled = false; }, ""},
        {"an inactive tool", kBox, [](engine::World& w) { w.find("box")->setActive(false); }, ""},
        {"out of view", kBox, [](engine::World& w) { w.find("box")->setPosition({20, 0, 0}); }, ""},
        {"a button that is no waiting point of this table", {{"box", WaitingPoint::Button, ""}}, {}, ""},
    };
    for (const PointCase& c : cases) {
        GameFixture f;
        IdleHints::install(f.world(), {{"sandbox", c.points}});
        ASSERT_TRUE(f.load("sandbox"));
        if (c.setUp) c.setUp(f.world());
        // 6.5 s is past the first hint and well short of a second at about 12 s, so a ready point
        // must give exactly one event.
        f.runFor(IdleHints::kIdleSeconds + 0.5);
        const auto shown = f.read().of("hint");
        if (std::string(c.hinted).empty()) {
            EXPECT_TRUE(shown.empty()) << c.what;
        } else {
            ASSERT_EQ(shown.size(), 1u) << c.what;
            EXPECT_EQ(shown.front()->text("target"), c.hinted) << c.what;
        }
    }
}

TEST_F(Hints, OffAtZeroMakesNothingAndOnAgainStartsAfresh) {
    f.world().settings().setInt(IdleHints::kSettingKey, 0);
    start(kBox);
    f.runFor(3 * IdleHints::kIdleSeconds);
    EXPECT_EQ(hints(), 0);
    EXPECT_EQ(arrow(), nullptr);
    f.world().settings().setInt(IdleHints::kSettingKey, 1);
    // The 18 s spent switched off do not count: the wait starts when the setting returns to 1, or
    // a hint would come at once.
    f.runFor(IdleHints::kIdleSeconds - 0.2);
    EXPECT_EQ(hints(), 0);
    f.runFor(0.3);
    EXPECT_EQ(hints(), 1);
    f.world().settings().setInt(IdleHints::kSettingKey, 0);
    // The last hint is only about 0.1 s old here, so it is the setting that hides it, not the end
    // of its shown time.
    f.frames(1);
    EXPECT_EQ(arrowAlpha(), 0.f);
}

TEST_F(Hints, OverTheLevelsOwnArrowTheHintIsThatArrowPulsingAndLeavesItAlone) {
    start(kBox, [this] {
        // The scene's arrow bobs beside the box.
        f.obj("Arrow").setPosition({0.2f, 1.1f, 0});
    });
    // Taken before any hint exists, to compare with afterwards; an effect added to the scene's
    // arrow would show up in the names.
    const engine::Color tint = f.obj("Arrow").get<engine::Sprite>()->tint;
    const auto components = f.obj("Arrow").componentNames();
    f.runFor(IdleHints::kIdleSeconds + 0.4);
    ASSERT_EQ(hints(), 1);
    // It goes with the bob, a frame behind (the bob moves less than 0.02 a frame).
    for (int i = 0; i < 3; ++i) {
        f.runFor(0.3);
        EXPECT_NEAR(arrow()->position().x, f.obj("Arrow").position().x, 1e-4);
        // A bob of 0.2 in 0.5 s on a sine moves at most about 0.0105 in a sixtieth of a second, so
        // one frame's lag stays within 0.02.
        EXPECT_NEAR(arrow()->position().y, f.obj("Arrow").position().y, 0.02);
    }
    EXPECT_EQ(f.obj("Arrow").get<engine::Sprite>()->tint, tint);
    // The pulse scales the hint's own object, so the scene's arrow must still be at exactly 1.
    EXPECT_EQ(f.obj("Arrow").localScale().x, 1.f);
    EXPECT_EQ(f.obj("Arrow").componentNames(), components);
}

}  // namespace

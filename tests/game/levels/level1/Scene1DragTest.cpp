// The parts' drag: the trolley's rectangle is strict and tested on the part (pointer plus grab
// offset) at every drag update; each part lands with its own effects, in any order; a part that
// lands is fixed onto the trolley and spins into place; a part let go elsewhere jumps back and
// pulses again; a landed part ignores the pointer; and the common drag pattern through this
// component (notifications, objects that are not trolley parts).
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "engine/media/Camera.h"
#include "engine/physics/Volumes.h"
#include "engine/tween/EaseCurve.h"
#include "game/kit/Effects.h"
#include "game/levels/level1/Scene1.h"
#include "game/levels/level1/Scene1Drag.h"
#include "tests/game/levels/level1/Level1Fixture.h"

using engine::Vec3;
using level1_test::kOnTheBed;
using level1_test::Level1;

namespace {

constexpr engine::Color kClear{0, 0, 0, 0};
constexpr engine::Color kShown{1, 1, 1, 1};

// The grab offset that puts the part exactly on `target`, to the last bit, when the pointer is
// at the world point the camera makes of `pointerScreen`. A real grab offset comes from the
// pointer-down through the camera's float arithmetic, which cannot give every sum at every
// camera, so the test nudges the one the press gave until the sum is the bound itself.
Vec3 exactOffset(const engine::CameraView& camera, Vec3 pointerScreen, Vec3 target, Vec3 offset) {
    const Vec3 pointer = camera.screenToWorld(pointerScreen);
    for (int axis = 0; axis < 2; ++axis) {
        offset[axis] = target[axis] - pointer[axis];
        for (int i = 0; i < 64 && pointer[axis] + offset[axis] != target[axis]; ++i)
            offset[axis] = std::nextafter(offset[axis], pointer[axis] + offset[axis] < target[axis] ? 1e9f : -1e9f);
    }
    return offset;
}

struct BoundCase {
    const char* name;
    Vec3 part;   // where the part is carried
    Vec3 grab;   // where on the part it is held, from its centre
    bool lands;
};

// The grab points put the pointer inside the rectangle while the part sits on a bound, and
// outside it while the part is inside: only the part's own position counts.
const BoundCase kBoundCases[] = {
    {"OnLeftBound", {-2.8f, -1.82f}, {0.4f, 0}, false},
    {"JustInsideLeft", {-2.79f, -1.82f}, {0.4f, 0}, true},
    {"JustOutsideLeft", {-2.81f, -1.82f}, {0.4f, 0}, false},
    {"OnRightBound", {-0.31f, -1.82f}, {-0.4f, 0}, false},
    {"JustInsideRight", {-0.32f, -1.82f}, {-0.4f, 0}, true},
    {"OnBottomBound", {-1.55f, -2.65f}, {0, 0.4f}, false},
    {"JustInsideBottom", {-1.55f, -2.64f}, {0, 0.4f}, true},
    {"OnTopBound", {-1.55f, -0.99f}, {0, -0.4f}, false},
    {"JustInsideTop", {-1.55f, -1.0f}, {0, -0.4f}, true},
    {"InsideWhileThePointerIsOutside", {-0.5f, -1.82f}, {0.4f, 0}, true},
};

void PrintTo(const BoundCase& c, std::ostream* os) { *os << c.name; }

class TrolleyBounds : public ::testing::TestWithParam<BoundCase> {};

TEST_P(TrolleyBounds, OnlyAPartStrictlyInsideLands) {
    const BoundCase& c = GetParam();
    Level1 w;
    ASSERT_TRUE(w.loaded);
    engine::GameObject& part = w.obj("P4");
    const Vec3 rest = part.position();
    const engine::CameraView camera = engine::mainCamera(w.world());
    auto& input = w.engine().input();
    const Vec3 down = camera.worldToScreen(rest + c.grab);
    input.pointerDown(down.x, down.y);
    w.frames(1);
    auto& drag = *part.getComponent<game::Scene1Drag>();
    Vec3 move = camera.worldToScreen(c.part + c.grab);
    move.z = 0;
    drag.offset = exactOffset(camera, move, c.part, drag.offset);
    ASSERT_LT(std::abs(drag.offset.x + c.grab.x) + std::abs(drag.offset.y + c.grab.y), 1e-4) << "held where the case says";
    input.pointerMove(move.x, move.y);
    w.frames(1);
    if (!c.lands) {
        ASSERT_EQ(part.position().x, c.part.x) << "the part must sit exactly on the bound";
        ASSERT_EQ(part.position().y, c.part.y);
    }
    EXPECT_EQ(w.aboard("P4"), c.lands);
    EXPECT_EQ(w.logged("in req"), c.lands);
    if (c.lands) return;
    input.pointerUp(move.x, move.y);
    w.frames(1);
    EXPECT_FALSE(w.aboard("P4"));
    EXPECT_EQ(part.position(), rest);
    EXPECT_NE(part.getComponent<game::Scene1Drag>(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Level1, TrolleyBounds, ::testing::ValuesIn(kBoundCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct Landing {
    const char* part;
    const char* firstSound;
    const char* burst;
};
const Landing kLandings[] = {
    {"P1", "task2", "Particle11"}, {"P2", "task3", "Hit_05"}, {"P3", "task4", "Particle11"},
    {"P4", "task2", "Hit_05"},     {"P5", "task3", "Particle11"},
};

TEST(Level1Drag, EveryLandingOrderGivesEachPartItsOwnEffectsAndDepartsAfterTheFifth) {
    const std::vector<std::vector<int>> orders = {{0, 1, 2, 3, 4}, {4, 3, 2, 1, 0}, {2, 0, 4, 1, 3}};
    for (const auto& order : orders) {
        Level1 w;
        ASSERT_TRUE(w.loaded);
        const auto& scene1 = *w.obj("Scene1").getComponent<game::Scene1>();
        for (std::size_t k = 0; k < order.size(); ++k) {
            const Landing& l = kLandings[order[k]];
            SCOPED_TRACE(std::string("landing ") + l.part + " as number " + std::to_string(k + 1));
            EXPECT_FALSE(scene1.check);
            const testing_support::TraceMark from = w.read().mark();
            w.land(l.part);
            ASSERT_TRUE(w.aboard(l.part));
            std::vector<std::string> effects = w.read().effects(from, testing_support::kTraceEnd, true);
            ASSERT_GE(effects.size(), 5u);
            const std::vector<std::string> expected = {"sound:click", "log:in req", std::string("sound:") + l.firstSound,
                                                       std::string("particles:") + l.burst, "sound:task"};
            EXPECT_EQ(std::vector<std::string>(effects.begin(), effects.begin() + 5), expected);
            w.runFor(0.5);
        }
        EXPECT_TRUE(scene1.check);
    }
}

TEST(Level1Drag, APartCarriedAcrossTheTrolleyLandsAtTheFirstUpdateInsideAndSpinsIntoPlace) {
    Level1 w;
    ASSERT_TRUE(w.loaded);
    engine::GameObject& part = w.obj("P1");
    const Vec3 rest = part.position();
    const Vec3 grab = rest + Vec3{0.3f, 0.2f};
    w.down(grab.x, grab.y);
    w.frames(1);
    const Vec3 offset = part.getComponent<game::Scene1Drag>()->offset;
    const game::Rect bed{-2.8f, -0.31f, -2.65f, -0.99f};
    const Vec3 end{-3.6f, -1.5f};
    int landedAt = -1;
    for (int i = 1; i <= 24 && landedAt < 0; ++i) {
        const Vec3 pointer = engine::lerp(grab, end, i / 24.f);
        const bool inside = bed.contains(pointer + offset);
        w.move(pointer.x, pointer.y);
        w.frames(1);
        ASSERT_EQ(w.aboard("P1"), inside) << "step " << i;
        if (inside) landedAt = i;
    }
    ASSERT_GT(landedAt, 0);

    // Still held: the landing frame has fixed it onto the trolley.
    EXPECT_TRUE(w.logged("in req"));
    EXPECT_EQ(part.localPosition(), (Vec3{0.23f, 1.08f, 0}));
    EXPECT_EQ(part.getComponent<game::Scene1Drag>(), nullptr);
    EXPECT_EQ(part.getComponent<game::ScaleBtnEffect>(), nullptr);
    EXPECT_EQ(part.get<engine::BoxVolume>(), nullptr);
    EXPECT_EQ(w.order("P1"), 4);
    EXPECT_EQ(w.tint("Arrow"), kClear);
    const float landedScale = part.localScale().x;
    ASSERT_NE(landedScale, 1.f) << "the pulse had the part at another size when it landed";
    w.move(end.x, end.y);
    w.frames(2);
    w.up(end.x, end.y);
    w.frames(1);
    EXPECT_TRUE(w.aboard("P1"));
    EXPECT_NEAR(part.localPosition().x, 0.23f, 0.02f) << "no release handling after the landing";

    // It settles to its own size in 0.4 s, evenly: halfway there after 0.2 s (give or take a frame).
    w.runFor(0.2 - 3.0 / 60);  // three frames have passed since the landing
    EXPECT_NEAR(part.localScale().x, (landedScale + 1) / 2, std::fabs(1 - landedScale) * 0.1f);
    // It spins twice (1080 degrees from 0 turns 720) after 0.3 s, and is back to its own size.
    w.runFor(0.3 + 0.25 - 0.2);
    EXPECT_NEAR(part.eulerAngles().z, 180.f, 13.f) << "a quarter of the way round two turns";
    EXPECT_EQ(part.localScale().x, 1.f);
    EXPECT_EQ(part.localScale().y, 1.f);
    w.runFor(0.8);
    EXPECT_NEAR(std::remainder(part.eulerAngles().z, 360.f), 0.f, 1e-3);
    // It settles onto the bed with the local move, 3 s after a delay of 0.4 s, easing out with an
    // overshoot: 1.35 s after the landing it is that curve's share of the way from where it landed.
    const float share = engine::ease(engine::EaseCurve::OutBack, (1.35f - 0.4f) / 3);
    EXPECT_NEAR(part.localPosition().x, 0.23f + (0.03f - 0.23f) * share, 1e-4);
    EXPECT_NEAR(part.localPosition().y, 1.08f + (0.21f - 1.08f) * share, 1e-4);
    w.runFor(2.5);
    EXPECT_NEAR(part.localPosition().x, 0.03f, 1e-4);
    EXPECT_NEAR(part.localPosition().y, 0.21f, 1e-4);
}

TEST(Level1Drag, APartLetGoElsewhereJumpsBackWithItsOwnOrderAndPulsesAgain) {
    const std::vector<Vec3> releasePoints = {{0.5f, 1.5f}, {-1.55f, 0.2f}, {8.8f, 4.9f}};
    for (const Vec3 at : releasePoints) {
        SCOPED_TRACE("released at " + std::to_string(at.x) + ", " + std::to_string(at.y));
        Level1 w;
        ASSERT_TRUE(w.loaded);
        engine::GameObject& part = w.obj("P2");
        const Vec3 rest = part.position();
        const int restOrder = w.order("P2");
        w.down(rest.x, rest.y);
        w.frames(1);
        EXPECT_EQ(w.plays("click"), 1);
        EXPECT_EQ(w.order("P2"), 60);
        EXPECT_EQ(w.tint("Arrow"), kShown);
        EXPECT_NE(w.obj("Arrow").getComponent<game::DownArrowEffect>(), nullptr);
        EXPECT_NEAR(w.at("Arrow").x, -1.69f, 1e-5);
        EXPECT_NEAR(w.at("Arrow").y, -0.98f, 1e-5);
        const float heldScale = part.localScale().x;
        w.move(at.x, at.y);
        w.runFor(0.3);
        EXPECT_EQ(part.localScale().x, heldScale) << "the pulse waits while the part is held";
        EXPECT_EQ(part.position().z, -2.f);
        w.up(at.x, at.y);
        w.frames(1);
        EXPECT_EQ(part.position(), rest);
        EXPECT_EQ(w.order("P2"), restOrder);
        EXPECT_EQ(w.tint("Arrow"), kClear);
        EXPECT_NE(part.getComponent<game::Scene1Drag>(), nullptr);
        EXPECT_FALSE(w.logged("in req"));
        w.runFor(0.2);
        EXPECT_NE(part.localScale().x, heldScale) << "the pulse goes on";
        w.land("P2");
        EXPECT_TRUE(w.aboard("P2")) << "and it can still be loaded";
    }
}

TEST(Level1Drag, ALandedPartNoLongerReactsToThePointer) {
    Level1 w;
    ASSERT_TRUE(w.loaded);
    w.land("P3");
    w.runFor(4);
    const Vec3 settled = w.at("P3");
    const int clicks = w.plays("click");
    w.down(settled.x, settled.y);
    w.frames(1);
    w.move(settled.x + 2, settled.y + 2);
    w.frames(3);
    w.up(settled.x + 2, settled.y + 2);
    w.frames(1);
    EXPECT_EQ(w.at("P3"), settled);
    EXPECT_EQ(w.plays("click"), clicks);
    EXPECT_EQ(w.tint("Arrow"), kClear);
}

struct Notices {
    int down = 0, move = 0, up = 0;
    void listen(game::Scene1Drag& drag) {
        drag.ActionDownEvent = [this] { ++down; };
        drag.ActionMoveEvent = [this] { ++move; };
        drag.ActionUpEvent = [this] { ++up; };
    }
};

TEST(Level1Drag, APressAndReleaseWithoutMovementRaisesAllThreeNotificationsAndLeavesThePartAtRest) {
    Level1 w;
    ASSERT_TRUE(w.loaded);
    engine::GameObject& part = w.obj("P4");
    Notices n;
    n.listen(*part.getComponent<game::Scene1Drag>());
    const Vec3 rest = part.position();
    w.down(rest.x, rest.y);
    w.frames(3);
    w.up(rest.x, rest.y);
    w.frames(1);
    EXPECT_EQ(n.down, 1);
    EXPECT_EQ(n.move, 2);
    EXPECT_EQ(n.up, 1);
    EXPECT_EQ(part.position(), rest);
    EXPECT_EQ(w.order("P4"), 10);
}

// Scene1Drag on an object that is not one of the five parts: the offset and the notifications,
// and the pick-up extras only where the tag is "hamer"; never a landing or a jump back.
TEST(Level1Drag, AnObjectThatIsNotATrolleyPartIsOnlyMovedAbout) {
    for (const std::string tag : {"Untagged", "hamer"}) {
        SCOPED_TRACE("tag " + tag);
        Level1 w;
        ASSERT_TRUE(w.loaded);
        engine::GameObject& crate = w.world().createObject("crate");
        crate.setTag(tag);
        crate.setPosition({0, 2, 0});
        crate.add<engine::Sprite>().order = 7;
        crate.add<engine::BoxVolume>();
        auto& drag = crate.addComponent<game::Scene1Drag>();
        Notices n;
        n.listen(drag);
        w.frames(1);

        w.down(0.2f, 1.9f);
        w.frames(1);
        EXPECT_NEAR(drag.offset.x, -0.2f, 1e-5);
        EXPECT_NEAR(drag.offset.y, 0.1f, 1e-5);
        EXPECT_EQ(n.down, 1);
        const bool extras = tag == "hamer";
        EXPECT_EQ(w.plays("click"), extras ? 1 : 0);
        EXPECT_EQ(w.order("crate"), extras ? 60 : 7);
        EXPECT_EQ(w.tint("Arrow").a, extras ? 1.f : 0.f);

        const Vec3 drop = kOnTheBed - drag.offset;
        w.move(drop.x, drop.y);
        w.frames(2);
        w.up(drop.x, drop.y);
        w.frames(1);
        EXPECT_NEAR(crate.position().x, kOnTheBed.x, 1e-4);
        EXPECT_NEAR(crate.position().y, kOnTheBed.y, 1e-4);
        EXPECT_EQ(crate.position().z, -2.f);
        EXPECT_EQ(crate.parent(), nullptr);
        EXPECT_FALSE(w.logged("in req"));
        EXPECT_EQ(n.move, 2);
        EXPECT_EQ(n.up, 1);
    }
}

}  // namespace
